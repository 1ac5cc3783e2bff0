#include "base/dots.h"

namespace base {

ScreenFrame paint_dots(const DotFrame& picture, u32 ink, u32 paper) {
    ScreenFrame frame(picture.width, picture.height);
    // Spelt as a mask so that it runs on vectors.
    std::ranges::transform(picture.pixels, frame.pixels.begin(),
                           [=](u8 lit) { return paper ^ ((ink ^ paper) & -u32{lit}); });
    return frame;
}

}  // namespace base
