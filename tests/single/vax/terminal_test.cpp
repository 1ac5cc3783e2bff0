/*
 * Tests the terminal in two stages. Text is first written to a fresh Terminal, whose cells,
 * attributes and cursor are checked; then vtdisplay turns such a terminal into a frame of dots,
 * which is compared row by row. Terminal rows and columns count from 0, while those in escape
 * sequences count from 1. A cell keeps the character as written, and its graphics shape appears
 * only in the frame.
 */
#include <gmock/gmock.h>

#include "single/vax/display_modes.h"
#include "tests/support/files.h"

namespace vax {
namespace {

Terminal after(std::string_view text) {
    Terminal terminal;
    terminal.write(text);
    return terminal;
}

TEST(VaxTerminal, FollowsControlsAndEscapes) {
    const std::string full_row(80, 'x');
    // A newline also returns to column 0, and the 80th character wraps at once, not when the next
    // one comes. Missing numbers count as 1 and large ones are held at the edge: 4294967297 is
    // 2^32 + 1, which would give row 0 if it overflowed. Switching between 80 and 132 columns
    // clears the screen and brings the cursor home. In the last case the sequence is given up
    // after "[" and 15 digits, so "2m" prints as text.
    const struct {
        std::string input, first_row;
        int row, col;
    } cases[] = {
        {"\bab\bc\a\x7F\x80", "ac", 0, 2},
        {"abc\rX\nY", "Xbc", 1, 1},
        {"a\tb", "a       b", 0, 9},
        {"\33[1;76H\t\t", "", 0, 79},
        {full_row + "y", full_row, 1, 1},
        {"gone\nkept" + std::string(23, '\n'), "kept", 23, 0},
        {"\33[5;10H", "", 4, 9},
        {"a\n\33[;3f", "a", 0, 2},
        {"\33[99;999H", "", 23, 79},
        {"\33[4294967297H", "", 23, 0},
        {"ab\33[J\33[1J", "ab", 0, 2},
        {"ab\n\33[2J", "", 0, 0},
        {"abcd\b\b\33[1K", "ab", 0, 2},
        {"a\33[?3h" + full_row + "y", full_row + "y", 0, 81},
        {"\33[?3h\33[?3l" + full_row, full_row, 1, 0},
        {"a\33[?7h\33[3l\33[5Cb", "ab", 0, 2},
        {"\33Ma\33(Bb", "ab", 0, 2},
        {"\33[" + std::string(15, '1') + "2m", "2m", 0, 2},
    };
    for (const auto& [input, first_row, row, col] : cases) {
        SCOPED_TRACE(testing::PrintToString(input));
        const Terminal terminal = after(input);
        EXPECT_EQ(terminal.text()[0], first_row);
        EXPECT_EQ(terminal.cursor_row, row);
        EXPECT_EQ(terminal.cursor_col, col);
    }
}

TEST(VaxTerminal, GivesCharactersTheCurrentAttributes) {
    // Octal 16 and 17 are the shift-out and shift-in controls, which set and clear the same flag
    // as the escapes "(0" and "(B". Only the first number of a list counts, so "1;4" gives bold
    // alone. An "m" without a number drops bold and reverse but leaves the graphics flag.
    const std::pair<const char*, Attributes> cases[] = {
        {"\33[1;4m", {.bold = true}},
        {"\33[4m\33[7m\33[5m", {.reverse = true, .underline = true}},
        {"\16\33[1m\33[7m\33[m", {.shift_gfx = true}},
        {"\33(0", {.shift_gfx = true}},
        {"\33(0\17", {}},
        {"\16\33(B", {}},
    };
    for (const auto& [input, attributes] : cases) {
        EXPECT_EQ(after(input + std::string("q")).cells[0][0], (Cell{attributes, 'q'}))
            << testing::PrintToString(input);
    }
}

/// The rows of one cell of the top line, between slashes.
std::string cell_dots(const vtdisplay::Frame& frame, int col, std::initializer_list<int> rows) {
    std::string dots;
    for (const int y : rows) {
        if (!dots.empty()) dots += '/';
        // A pixel is 0 or 1 and serves as the index into ".#". Cells are 10 dots wide at 80
        // columns and 9 at 132.
        for (int x = 0; x < frame.cell_width(); ++x)
            dots += ".#"[frame.row(y)[col * frame.cell_width() + x]];
    }
    return dots;
}

TEST(VaxRaster, DrawsCells) {
    // Rows 0, 2, 5, 8 and 9 of the first cell.
    const std::pair<const char*, const char*> cases[] = {
        {"T", ".#######../....##..../....##..../....##..../.........."},
        {"t", "........../.#######../....##..../....##..../.........."},
        {"\33[1mT", ".########./....###.../....###.../....###.../.........."},
        {"\33[4m\33[7mT", "#.......##/####..####/####..####/####..####/.........."},
        {"\16l", "........../........../.....#####/.....#..../.....#...."},
        {"\16\33[1mv", ".....#..../.....#..../##########/........../.........."},
        {"\16f", "........../....#.#.../........../........../.........."},
        {"\33[?3h\16u", "....#..../....#..../#####..../....#..../....#...."},
        {"\16q\r", "##########/##########/........../##########/##########"},
    };
    for (const auto& [input, dots] : cases) {
        EXPECT_EQ(cell_dots(vtdisplay::live_frame(after(input)), 0, {0, 2, 5, 8, 9}), dots)
            << testing::PrintToString(input);
    }
}

TEST(VaxRaster, LeavesOutWhatLiesBeyondTheFrame) {
    // Only the first of the three blanks fits, at column 79, and lights its 10 by 10 dots. Row 24
    // and column 80 are the first ones outside, so the other two calls must add nothing.
    vtdisplay::Frame frame(80);
    vtdisplay::put_text(frame, 79, 0, "   ", true);
    vtdisplay::put_special_text(frame, 0, 24, "a");
    vtdisplay::cursor_block(frame, 80, 23);
    EXPECT_EQ(std::ranges::count(frame.pixels, 1), 100);
}

TEST(VaxRaster, EveryModeHasItsPicture) {
    // Each is known by its width and by where its cursor stands.
    constexpr struct {
        const char* name;
        int width, cursor_row;
    } kModes[] = {
        {"live", 800, 2},    {"80", 800, 2},    {"boot", 800, 6},     {"demo", 800, 19},
        {"text80", 800, 19}, {"132", 1188, 18}, {"special", 800, 16}, {"graphics", 800, 16},
    };
    vtdisplay::Mode mode{};
    for (const auto& [name, width, row] : kModes) {
        ASSERT_TRUE(vtdisplay::parse_mode(name, mode)) << name;
        // The terminal's cursor is at row 2, column 4. Live mode must show it there, in pixel rows
        // 20 to 29; the other modes place their own cursor in the same column but on another row.
        const vtdisplay::Frame frame = vtdisplay::render(mode, after("\33[3;5H"));
        EXPECT_EQ(frame.width, width) << name;
        EXPECT_THAT(cell_dots(frame, 4, {10 * row, 10 * row + 9}), testing::Each(testing::Ne('.')))
            << name;
    }
    EXPECT_FALSE(vtdisplay::parse_mode("LIVE", mode));
}

TEST(VaxTerminal, SurvivesRandomOutput) {
    // About half the characters come from this list, so that many sequences are completed. Those
    // listed twice are drawn twice as often.
    constexpr std::string_view kTelling = "\33\33[[(;?3909Hhlm\t\n";
    // The fixed seed makes a failure repeat.
    std::mt19937 random(1);
    Terminal terminal;
    for (int round = 0; round < 10; ++round) {
        for (const u8 byte : test::random_bytes(random, 10'000)) {
            // Writing one character at a time makes the terminal keep a half-read sequence between
            // calls.
            const char c = byte & 1 ? kTelling[random() % kTelling.size()] : char(random());
            terminal.write({&c, 1});
            ASSERT_LT(terminal.cursor_col, terminal.columns);
        }
        EXPECT_EQ(vtdisplay::live_frame(terminal).cols, terminal.columns);
    }
}

}  // namespace
}  // namespace vax
