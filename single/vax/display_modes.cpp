#include "single/vax/display_modes.h"

#include "base/names.h"
#include "base/text.h"

namespace vtdisplay {
namespace {

using vax::Terminal;

constexpr base::Named<Mode> kModeNames[] = {
    {"live", Mode::live},       {"80", Mode::live},          {"boot", Mode::boot},
    {"demo", Mode::text80},     {"text80", Mode::text80},    {"132", Mode::text132},
    {"special", Mode::special}, {"graphics", Mode::special},
};

// The rows of a box, as the special graphics for the left end, the middle and the right end.
constexpr std::string_view kTop = "lqk", kSides = "x x", kRule = "tqu", kBottom = "mqj";

void put_box(Frame& frame, int row, int columns, std::initializer_list<std::string_view> rows) {
    for (const std::string_view pieces : rows) {
        std::string line(columns, pieces[1]);
        line.front() = pieces[0];
        line.back() = pieces[2];
        put_special_text(frame, 0, row++, line);
    }
}

void put_lines(Frame& frame, int row, std::initializer_list<std::string_view> lines) {
    for (const std::string_view line : lines) put_text(frame, 0, row++, line);
}

void put_prompt(Frame& frame, int row) {
    put_text(frame, 0, row, ">>>");
    cursor_block(frame, 4, row);
}

Frame titled(int columns, std::string_view title) {
    Frame frame(columns);
    put_text(frame, 0, 0, title, true);
    return frame;
}

}  // namespace

bool parse_mode(std::string_view name, Mode& mode) { return base::look_up(kModeNames, name, mode); }

Frame boot_frame() {
    Frame frame(Terminal::kNarrow);
    put_lines(
        frame, 0,
        {"DESKPIECE VAX - CLEAN ROOM CONSOLE", "MICROVAX II / VAXSTATION 3100 CLASS - SUBSET CORE",
         "NO FIRMWARE SHIPPED: ADD YOUR OWN IN ROM/",
         ">>> PD DEMO: COUNT R0 TO 10 IN VAX SUBSET CODE", ">>> HALT  R0=10"});
    put_prompt(frame, 6);
    return frame;
}

Frame cols80_frame() {
    Frame frame =
        titled(Terminal::kNarrow, "VT100/VT220 CONSOLE - 80X24, 10X10 CELLS, 800X240 DOTS");
    put_lines(frame, 2,
              {"ABCDEFGHIJKLMNOPQRSTUVWXYZ 0123456789",
               "abcdefghijklmnopqrstuvwxyz (lowercase drawn smaller)"});
    put_lines(frame, 5,
              {"$ SHOW SYSTEM", "  DESKPIECE VAX - SUBSET CORE, CONSOLE TERMINAL ONLY",
               "$ RUN DEMO", ">>> HALT  R0=10  INSTR=32"});
    put_text(frame, 0, 10, "DEC SPECIAL GRAPHICS (ESC ( 0):");
    put_box(frame, 11, 40, {kTop, kSides, kRule, kSides, kBottom});
    for (int row = 13; const char* divider : {"w", "x", "v"})
        put_special_text(frame, 20, row++, divider);
    put_text(frame, 0, 17, "AMBER / GREEN / WHITE PHOSPHOR SELECTABLE");
    put_prompt(frame, 19);
    return frame;
}

Frame cols132_frame() {
    Frame frame =
        titled(Terminal::kWide, "VT220 132-COLUMN MODE - 132X24, 9X10 CELLS, 1188X240 DOTS");
    put_text(frame, 0, 2,
             "ABCDEFGHIJKLMNOPQRSTUVWXYZ abcdefghijklmnopqrstuvwxyz 0123456789 "
             "!@#$%^&*()_+-=[]{};:,.<>/?");
    put_text(frame, 0, 4,
             "$ SHOW USERS/FULL  (132-COLUMN LISTING WIDTH - THE WHOLE POINT OF THE MODE)");
    for (int row = 6; row <= 13; ++row) {
        put_text(
            frame, 0, row,
            base::format("  USER%-3d  TERM%-3d  PROCESS %-20s  STATE %-8s  IMAGE %-24s  "
                         "PAGE FAULTS %6d",
                         row, row, "DESKPIECE_DEMO", "HIB", "DEMO.EXE", 822 + 137 * (row - 6)));
    }
    put_box(frame, 16, Terminal::kWide, {kTop});
    put_prompt(frame, 18);
    return frame;
}

Frame special_frame() {
    const std::string codes = "_ ` a f g j k l m n o p q r s t u v w x y z { | } ~";
    Frame frame =
        titled(Terminal::kNarrow, "DEC SPECIAL GRAPHICS CHARSET (APPROX, PROCEDURAL BITMAPS)");
    put_text(frame, 0, 2, "CODE:  " + codes);
    put_special_text(frame, 7, 3, codes);
    put_box(frame, 5, 72, {kTop, kSides, kSides, kSides, kSides, kRule, kSides, kBottom});
    put_text(frame, 4, 7, "LINE DRAWING JOINS BETWEEN CELLS");
    put_text(frame, 0, 14, "SCAN LINES o p q r s:");
    put_special_text(frame, 22, 14, "opqrs");
    put_prompt(frame, 16);
    return frame;
}

Frame render(Mode mode, const Terminal& terminal) {
    switch (mode) {
    case Mode::boot: return boot_frame();
    case Mode::text80: return cols80_frame();
    case Mode::text132: return cols132_frame();
    case Mode::special: return special_frame();
    case Mode::live: break;
    }
    return live_frame(terminal);
}

}  // namespace vtdisplay
