// The seven second-generation desks, side by side.
#pragma once

#include "single/profiles/bbc_micro_b.h"
#include "single/profiles/c128.h"
#include "single/profiles/coco2.h"
#include "single/profiles/cpc464.h"
#include "single/profiles/pet4032.h"
#include "single/profiles/ti994a.h"
#include "single/profiles/vic20.h"
#include "single/template/desk/widget.h"

namespace gen2 {

// A placement gives x, y, width and height in hundredths of the desk, and Percent::of turns them
// into pixels, rounding down. On a desk 1000 by 800 at the origin, the monitor's {28, 2, 64, 52}
// becomes x 280, y 16, 640 wide and 416 high.
inline constexpr Look kCpc464Look{
    .program = "deskpiece-cpc464",
    .label = "CPC 464",
    .deck_label = "DATACORDER",
    .drive_label = "DISC (6128 CLASS)",
    .case_color = {64, 64, 70},
    .key_color = {40, 40, 46},
    .row_above = "1234567890-=[]",
    .placement = {.monitor = {28, 2, 64, 52},
                  .drive = {2, 44, 24, 25},
                  .deck = {2, 32, 22, 11},
                  .base = {22, 56, 75, 32}},
};

// The monitor starts at 33, clear of the drive, which ends at 2 + 28 = 30. Designated initializers
// must follow the order in which Look declares its fields, and one left out, like row_above here,
// keeps its default.
inline constexpr Look kCoco2Look{
    .program = "deskpiece-coco2",
    .label = "COCO 2",
    .deck_label = "CASSETTE",
    .drive_label = "DISK DRIVE",
    .case_color = {198, 194, 186},
    .key_color = {88, 86, 82},
    .placement = {.monitor = {33, 2, 59, 52},
                  .drive = {2, 41, 28, 28},
                  .deck = {4, 30, 24, 10},
                  .base = {26, 56, 71, 32}},
};

// Here the peripherals stand on the right: the case ends at 14 + 64 = 78, and drive and deck start
// at 80. A base wider by more than 2 would run into the drive.
inline constexpr Look kPet4032Look{
    .program = "deskpiece-pet4032",
    .label = "PET 4032",
    .deck_label = "DATASETTE",
    .drive_label = "4040 DRIVE",
    .case_color = {210, 202, 182},
    .key_color = {70, 66, 60},
    .row_below = "",
    .placement = {.monitor = {24, 1, 52, 50},
                  .drive = {80, 38, 18, 28},
                  .deck = {80, 29, 17, 10},
                  .base = {14, 52, 64, 36}},
};

// The deck covers 29 to 40 of the height and the drive begins at 40, so a taller deck needs the
// drive moved down.
inline constexpr Look kVic20Look{
    .program = "deskpiece-vic20",
    .label = "VIC-20",
    .deck_label = "DATASETTE",
    .drive_label = "1540 DRIVE",
    .case_color = {232, 226, 210},
    .key_color = {96, 64, 48},
    .row_above = "F1F3F5F7",
    .placement = {.monitor = {34, 2, 58, 52},
                  .drive = {2, 40, 29, 29},
                  .deck = {4, 29, 25, 11},
                  .base = {27, 56, 70, 32}},
};

// The base ends at 56 + 32 = 88, which leaves the lowest 12 hundredths for the row that
// place_buttons lays along the bottom edge.
inline constexpr Look kBbcMicroBLook{
    .program = "deskpiece-bbc-micro-b",
    .label = "BBC MICRO B",
    .deck_label = "CASSETTE",
    .drive_label = "DISC DRIVE",
    .case_color = {196, 188, 168},
    .key_color = {52, 50, 48},
    .row_above = "0123456789ABCDE",
    .placement = {.monitor = {30, 2, 62, 52},
                  .drive = {2, 42, 26, 27},
                  .deck = {3, 30, 24, 11},
                  .base = {24, 56, 73, 32}},
};

// The monitor ends at 2 + 52 = 54 and the base starts at 56, which keeps the two apart.
inline constexpr Look kC128Look{
    .program = "deskpiece-c128",
    .label = "C128",
    .deck_label = "DATASETTE",
    .drive_label = "1571 DRIVE",
    .case_color = {222, 214, 196},
    .key_color = {96, 92, 86},
    .row_above = "F1F3F5F7HELP",
    .placement = {.monitor = {31, 2, 61, 52},
                  .drive = {2, 41, 27, 28},
                  .deck = {3, 30, 24, 10},
                  .base = {24, 56, 73, 32}},
};

// The case starts lower than on the other desks but ends at the same 57 + 31 = 88.
inline constexpr Look kTi994aLook{
    .program = "deskpiece-ti994a",
    .label = "TI-99/4A",
    .deck_label = "CASSETTE",
    .drive_label = "DISK DRIVE",
    .case_color = {168, 170, 174},
    .key_color = {36, 36, 40},
    .placement = {.monitor = {32, 2, 60, 52},
                  .drive = {2, 42, 27, 27},
                  .deck = {3, 31, 24, 10},
                  .base = {25, 57, 72, 31}},
};

}  // namespace gen2

using XPieceCpc464 = gen2::Piece<cpc::Machine, gen2::kCpc464Look>;
using XPieceCoco2 = gen2::Piece<coco::Machine, gen2::kCoco2Look>;
using XPiecePet4032 = gen2::Piece<pet::Machine, gen2::kPet4032Look>;
using XPieceVic20 = gen2::Piece<vic20::Machine, gen2::kVic20Look>;
using XPieceBbcMicroB = gen2::Piece<bbc::Machine, gen2::kBbcMicroBLook>;
using XPieceC128 = gen2::Piece<c128::Machine, gen2::kC128Look>;
using XPieceTi994a = gen2::Piece<ti99::Machine, gen2::kTi994aLook>;
