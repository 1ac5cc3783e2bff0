// Where things lie on the drawn machine, for the picture and the pointer alike.
#pragma once

#include "base/geometry.h"

namespace panel {

/// The body: the rectangle of the window that the drawn machine takes up.
using RigGeom = Rect;

/// At least 320 by 260 and, where the window allows, wholly inside it.
RigGeom riggeom_clamp(RigGeom body, int window_width, int window_height);

enum Button { power_button, reset_button, disk_button, rom_button, speed_button, sixth_button };
inline constexpr int kButtonCount = 6;

/// The edge of the glass is this many rings, one pixel wide and two apart, from the outside in.
inline constexpr int kGlassRings = 4;

struct RoundedRect : Rect {
    int radius = 0;

    bool contains(int px, int py) const { return rounded_contains(*this, radius, px, py); }
    /// How many pixels the corners take off each end of a row.
    int row_inset(int row) const;
};

struct Layout {
    /// From a clamped body.
    explicit Layout(RigGeom geometry);

    RoundedRect button(int i) const;
    Rect title_strip() const { return {body.x, body.y, body.w, 28}; }
    Rect grip() const { return {body.right() - 22, body.bottom() - 22, 22, 22}; }

    RoundedRect body;
    Rect deck;
    RoundedRect housing;
    RoundedRect screen;  ///< the glass
    Rect picture;        ///< where the machine's picture goes: the glass less its edge
    Rect keys;
    Rect drive;
    int gauge;  ///< the cables' thickness and the screws' radius
};

}  // namespace panel
