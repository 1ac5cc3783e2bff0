// Regions: lists of rectangles, kept just as they were added.
#include <cstdlib>

#include "display/xlib.h"

namespace {

constexpr int kFirstCapacity = 64;

// False if memory runs out, with the region left as it was.
bool append(_XRegion& region, XRectangle rectangle) {
    if (region.count == region.capacity) {
        // Doubling (64, 128, 256) keeps the number of moves small as a region grows.
        const int capacity = region.capacity == 0 ? kFirstCapacity : 2 * region.capacity;
        // Held apart from the member because a failed realloc leaves the old block alive;
        // overwriting the pointer would lose it.
        void* grown = std::realloc(region.rectangles, capacity * sizeof rectangle);
        if (!grown) return false;
        region.rectangles = static_cast<XRectangle*>(grown);
        region.capacity = capacity;
    }
    region.rectangles[region.count++] = rectangle;
    return true;
}

}  // namespace

Region XCreateRegion() { return static_cast<Region>(std::calloc(1, sizeof(_XRegion))); }

int XDestroyRegion(Region region) {
    if (region) std::free(region->rectangles);
    std::free(region);
    return 1;
}

int XUnionRectWithRegion(const XRectangle* rectangle, Region source, Region destination) {
    if (!rectangle || !destination) return 0;
    const XRectangle added = *rectangle;  // it may lie in the array that is about to move
    // With source and destination the same, the rectangles are already there, and copying would
    // walk an array that append may move.
    if (source && source != destination) {
        for (const XRectangle& r : std::span(source->rectangles, source->count)) {
            if (!append(*destination, r)) return 0;
        }
    }
    return append(*destination, added);
}

int XSetRegion(Display* display, GC gc, Region region) {
    // A null or empty region lifts the clip instead of hiding everything.
    if (!region || region->count == 0) return XSetClipMask(display, gc, None);
    return XSetClipRectangles(display, gc, 0, 0, region->rectangles, region->count, Unsorted);
}
