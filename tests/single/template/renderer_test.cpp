/*
 * Compares rendered frames with expected ones, pixel by pixel or at chosen points. For text, the
 * expected frame is built from the font and the mode's cell size, then the cursor is added to it.
 * For graphics, the same machine is rendered with the test pattern off and on. Each test blanks
 * the screen first, so that no start-up text gets in the way.
 */
#include <gtest/gtest.h>

#include "single/font/rigfont.h"
#include "single/profiles/bbc_micro_b.h"
#include "single/profiles/pet4032.h"
#include "single/profiles/ti994a.h"
#include "tests/support/pictures.h"

namespace {

void blank_screen(gen2::Computer& machine, int mode) {
    machine.power_on();
    machine.select_mode(mode);
    machine.exec_line("CLS");
}

TEST(Renderer, DrawsGlyphsAndCursorToTheModesScale) {
    pet::Machine pet;
    bbc::Machine bbc;
    ti99::Machine ti;
    const struct {
        gen2::Computer& machine;
        int mode, cell_width, cell_height, dot_width;
    } cases[] = {{pet, 0, 8, 8, 1}, {bbc, 0, 16, 10, 2}, {ti, 2, 6, 8, 1}};

    for (const auto& [machine, mode, width, height, dot] : cases) {
        SCOPED_TRACE(machine.profile.model);
        blank_screen(machine, mode);
        // Puts the letter in row 1, column 2 and the cursor in column 3. The lower-case f must
        // come out as the glyph F.
        machine.print("\n  f");
        const u32 ink = machine.profile.text.packed();
        ScreenFrame expected(machine.current_mode().frame_w, machine.current_mode().frame_h,
                             machine.profile.background.packed());
        base::for_each_dot(rigfont::glyph('F'), [&](int x, int y) {
            // A glyph starts one pixel in from the left and top of its cell, and only its width is
            // stretched by the dot.
            expected.fill({1 + 2 * width + x * dot, 1 + height + y, dot, 1}, ink);
        });
        EXPECT_TRUE(gen2::video::render(machine, false).pixels == expected.pixels);

        // The cursor is a bar two pixels high, inset by one on either side. On the PET it starts
        // at (25, 13) and is 6 wide.
        expected.fill({3 * width + 1, 2 * height - 3, width - 2, 2}, ink);
        EXPECT_TRUE(gen2::video::render(machine, true).pixels == expected.pixels);
    }
}

TEST(Renderer, ACursorBeyondTheLastColumnDoesNotShow) {
    pet::Machine pet;
    blank_screen(pet, 0);
    // Fills the screen exactly. The cursor then waits past the last column, so all 64000 pixels
    // must be background.
    pet.print(std::string(25 * 40, ' '));
    EXPECT_EQ(test::count_pixels(petdisp::render(pet, true), 0x001880), 320 * 200);
}

TEST(Renderer, AGraphicsModeDimsThePatternUnlessItRuns) {
    // Dimming keeps a quarter of each channel and adds 40 to blue: FF4040h becomes 3Fh, 10h and
    // 10h + 28h = 38h.
    const struct {
        int x, y;
        u32 bright, dimmed;
    } samples[] = {
        {0, 1, 0xFFFFFF, 0x3F3F67},  // the diagonal, over the grid
        {0, 2, 0x14143C, 0x050537},  // the grid
        {100, 32, 0x14143C, 0x050537}, {79, 150, 0xFFFFFF, 0x3F3F67},  // the bars' last row
        {80, 150, 0xFF4040, 0x3F1038}, {319, 5, 0xFFFF40, 0x3F3F38},
        {80, 151, 0x3FC080, 0x0F3048},  // the ramp
    };
    pet::Machine pet;
    blank_screen(pet, 1);
    const ScreenFrame dimmed = petdisp::render(pet, false);
    pet.test_pattern = true;
    const ScreenFrame bright = petdisp::render(pet, false);
    for (const auto& s : samples) {
        EXPECT_EQ(bright.at(s.x, s.y), s.bright) << s.x << "," << s.y;
        EXPECT_EQ(dimmed.at(s.x, s.y), s.dimmed) << s.x << "," << s.y;
    }
}

}  // namespace
