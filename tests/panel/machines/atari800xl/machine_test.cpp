#include "panel/machines/atari800xl/machine.h"

#include <gmock/gmock.h>

#include <map>
#include <numeric>

#include "base/assembler.h"
#include "panel/strokes.h"
#include "tests/support/files.h"
#include "tests/support/flat_bus.h"
#include "tests/support/pictures.h"

namespace {

using atari800xl::atari_colour;

static_assert(panel::PlainMachine<atari800xl::Machine>);

constexpr u16 kReset = 0xC000, kNmi = 0xC100, kIrq = 0xC200;

struct Atari800xl : testing::Test {
    atari800xl::Machine machine;
    std::string err;

    u8 peek(u16 address) { return machine.read_mem(address); }
    void poke(u16 address, const Bytes& bytes) {
        for (const u8 byte : bytes) machine.write_mem(address++, byte);
    }

    void boot(ByteView program, ByteView nmi = {}, ByteView irq = {}) {
        test::FlatBus<14> rom;
        rom.load(kReset, program);
        rom.load(kNmi, nmi);
        rom.load(kIrq, irq);
        rom.load(0xFFFA, Bytes{0, kNmi >> 8, 0, kReset >> 8, 0, kIrq >> 8});
        ASSERT_TRUE(machine.insert_rom_bytes(rom.memory, "test", err)) << err;
        machine.power_on();
    }

    /// Shows a display list at $2000, with characters at $3000. The colour registers from $D012 are
    /// given greys 1 to 7.
    void show(const Bytes& display_list) {
        poke(0x2000, display_list);
        poke(0xD400, {0x22, 0, 0x00, 0x20});
        poke(0xD409, {0x30});
        poke(0xD012, {2, 4, 6, 8, 10, 12, 14});
    }
    /// Pixels to the right of (x, y), as the numbers of their greys.
    std::string pixels(int x, int y, int count) const {
        const ScreenFrame frame = machine.frame();
        std::string greys;
        for (const u32 pixel : std::span(frame.row(y) + x, count)) greys += '0' + pixel / 0x202020;
        return greys;
    }
};

constexpr void idle(base::Assembler& a) {
    a(0x58);                      // cli
    a(0x4C, a.le16(kReset + 1));  // jmp  *
}

constexpr void note_the_beam(base::Assembler& a) {
    a(0xAE, a.le16(0xD40B));  // ldx  VCOUNT
    a(0xAC, a.le16(0xD20A));  // ldy  RANDOM
    a(0xE6, 0x80);            // inc  $80
    a(0x40);                  // rti
}

constexpr void write_and_read_sector(base::Assembler& a) {
    a.origin(kReset);
    a(0x20, a.le16("select"));  // jsr  select
    a.label("write");
    a(0x8A);                    // txa
    a(0x8D, a.le16(0xD1D3));    // sta  data
    a(0xE8);                    // inx
    a(0xD0, a.rel8("write"));   // bne  write
    a(0x20, a.le16("select"));  // jsr  select
    a.label("read");
    a(0xAD, a.le16(0xD1D3));  // lda  data
    a(0x9D, a.le16(0x0600));  // sta  $0600,x
    a(0xE8);                  // inx
    a(0xD0, a.rel8("read"));  // bne  read
    a(0x03);                  // jam
    a.label("select");
    a(0xA0, 3);               // ldy  #3
    a(0x8C, a.le16(0xD1D0));  // sty  track
    a(0x8E, a.le16(0xD1D1));  // stx  side
    a(0xC8);                  // iny
    a(0x8C, a.le16(0xD1D2));  // sty  sector
    a(0x60);                  // rts
}

/// Enables the IRQ sources that $91 names with I set, and clears I once $90 is set; then counts
/// `Counts` times in $83, a count of 50 lasting longer than a scan line.
template <int Counts>
constexpr void enable_then_count(base::Assembler& a) {
    a.origin(kReset);
    a(0x78);                  // sei
    a(0xA5, 0x91);            // lda  $91
    a(0x8D, a.le16(0xD20E));  // sta  IRQEN
    a.label("wait");
    a(0xA5, 0x90);                                   // lda  $90
    a(0xF0, a.rel8("wait"));                         // beq  wait
    a(0x58);                                         // cli
    for (int i = 0; i < Counts; ++i) a(0xE6, 0x83);  // inc  $83
    a.label("idle");
    a(0x4C, a.le16("idle"));  // jmp  idle
}

/// Counts its entries in $80, keeps the count that it finds in $83 in $81, and acknowledges by
/// clearing IRQEN.
constexpr void note_the_count(base::Assembler& a) {
    a.origin(kIrq);
    a(0xE6, 0x80);            // inc  $80
    a(0xA5, 0x83);            // lda  $83
    a(0x85, 0x81);            // sta  $81
    a(0xA9, 0x00);            // lda  #0
    a(0x8D, a.le16(0xD20E));  // sta  IRQEN
    a(0x40);                  // rti
}

/// Counts its entries in $80 and keeps the IRQST that it sees in $81. It acknowledges nothing
/// until its third entry, and then everything.
constexpr void acknowledge_third_time(base::Assembler& a) {
    a.origin(kIrq);
    a(0xE6, 0x80);            // inc  $80
    a(0xAD, a.le16(0xD20E));  // lda  IRQST
    a(0x85, 0x81);            // sta  $81
    a(0xA5, 0x80);            // lda  $80
    a(0xC9, 3);               // cmp  #3
    a(0xD0, a.rel8("out"));   // bne  out
    a(0xA9, 0x00);            // lda  #0
    a(0x8D, a.le16(0xD20E));  // sta  IRQEN
    a.label("out");
    a(0x40);  // rti
}

/// Counts its entries in $80, and acknowledges by clearing IRQEN.
constexpr void count_and_acknowledge(base::Assembler& a) {
    a(0xE6, 0x80);            // inc  $80
    a(0xA9, 0x00);            // lda  #0
    a(0x8D, a.le16(0xD20E));  // sta  IRQEN
    a(0x40);                  // rti
}

/// What an OS does first: it starts at its reset vector and lets BASIC in.
constexpr void bank_in_basic(base::Assembler& a) {
    a.origin(kReset);
    a(0xA9, 0x3C);            // lda  #$3C
    a(0x8D, a.le16(0xD303));  // sta  PBCTL, so that port B's data is reached
    a(0xA9, 0xFD);            // lda  #$FD
    a(0x8D, a.le16(0xD301));  // sta  PORTB: the OS and BASIC
    a(0xAD, a.le16(0xA000));  // lda  $A000
    a(0x85, 0x80);            // sta  $80
    a.label("idle");
    a(0x4C, a.le16("idle"));  // jmp  idle
}

TEST_F(Atari800xl, ProgramWritesASectorAndReadsItBack) {
    ASSERT_TRUE(machine.insert_demo_disk(err));
    boot(base::assemble<write_and_read_sector>());
    machine.run_frame();

    Bytes counting(256), stored(256);
    std::iota(counting.begin(), counting.end(), 0);
    ASSERT_TRUE(machine.disk.read_sector(3, 0, 4, stored.data()));
    EXPECT_EQ(stored, counting);
    EXPECT_EQ(Bytes(&machine.ram[0x0600], &machine.ram[0x0700]), counting);
}

TEST_F(Atari800xl, PortBBanksTheRomsButNeverTheChips) {
    machine.os_rom.fill('O');
    machine.basic_rom.fill('B');
    poke(0xD301, {0xFC});
    EXPECT_EQ(peek(0xC000), 'O') << "that was the direction register";
    poke(0xD303, {0x04});

    const std::pair<u8, std::string> cases[] = {
        {0xFF, "wwwOO\xFFOO"}, {0xFD, "wBBOO\xFFOO"}, {0xFC, "wBBww\xFFww"}, {0xFE, "wwwww\xFFww"}};
    for (const auto& [portb, expected] : cases) {
        machine.ram.fill(0);
        poke(0xD301, {portb});
        std::string seen;
        for (const u16 address : {0x9FFF, 0xA000, 0xBFFF, 0xC000, 0xCFFF, 0xD7FF, 0xD800, 0xFFFF}) {
            poke(address, {'w'});
            seen += peek(address);
        }
        EXPECT_EQ(seen, expected);
        EXPECT_EQ(std::ranges::count(machine.ram, 'w'), std::ranges::count(expected, 'w'));
    }
    poke(0xD303, {0x00});
    EXPECT_EQ(peek(0xD3FD), 0xFC);
}

TEST_F(Atari800xl, VerticalBlankInterruptsOnceAFrameWhenEnabled) {
    boot(base::assemble<idle>(), base::assemble<note_the_beam>());
    machine.run_frame();
    EXPECT_EQ(std::pair(+peek(0x80), +peek(0xD40F)), std::pair(0, 0));
    EXPECT_NEAR(machine.cpu.cycles, 262 * 114, 10);

    poke(0xD40E, {0x40});
    machine.fast = true;
    machine.run_frame();
    EXPECT_EQ(std::tuple(peek(0x80), machine.cpu.x, machine.cpu.y),
              std::tuple(1, 124, u8(37 + 249)));
    EXPECT_NEAR(machine.cpu.cycles, 262 * (114 + 912), 20);
    poke(0xD40F, {0xBF});
    EXPECT_EQ(peek(0xD40F), 0x40);
    poke(0xD40F, {0x40});
    EXPECT_EQ(peek(0xD40F), 0x00);
    EXPECT_EQ(machine.screen_text(),
              "Atari800XL antic_dma=00 dl=0000 portb=ff frames=2 pc=c001 rom=test\n");
}

TEST_F(Atari800xl, KeyPressesLatchTheirCodeAndInterruptWhenEnabled) {
    boot(base::assemble<idle>(), {}, base::assemble<count_and_acknowledge>());
    machine.run_frame();
    const struct {
        u8 irqen;
        char key;
        bool down;
        int kbcode, skstat, interrupts;
    } steps[] = {
        {0x80, 'a', true, 0x3F, 0xFB, 0},  {0x40, 'a', false, 0x3F, 0xFF, 0},
        {0x40, '~', true, 0x3F, 0xFF, 0},  {0x40, 'L', true, 0x40, 0xF3, 1},
        {0x40, '~', false, 0x40, 0xF3, 1}, {0x40, 'L', false, 0x40, 0xFF, 1},
        {0x40, '"', true, 0x5E, 0xF3, 2},  {0x40, '"', false, 0x5E, 0xFF, 2},
        {0x40, '+', true, 0x06, 0xFB, 3},  {0x40, '\x03', true, 0x92, 0xFB, 4},
        {0x40, '\n', true, 0x0C, 0xFB, 5},
    };
    for (const auto& step : steps) {
        poke(0xD20E, {step.irqen});
        machine.set_key_ascii(step.key, step.down);
        machine.run_frame();
        EXPECT_EQ(std::tuple(+peek(0xD209), +peek(0xD20F), +peek(0x80)),
                  std::tuple(step.kbcode, step.skstat, step.interrupts))
            << +step.key;
    }
    machine.all_keys_up();
    EXPECT_EQ(peek(0xD20F), 0xFF);
}

TEST_F(Atari800xl, APressIsSeenInKbcodeAndAReleaseInSkstat) {
    const struct {
        char action;  ///< + and - a key, or a read of KBCODE or SKSTAT
        bool seen;
    } steps[] = {
        {'+', false}, {'s', false}, {'k', true},  {'k', true}, {'-', false}, {'k', false},
        {'s', true},  {'~', true},  {'+', false}, {'r', true}, {'s', true},
    };
    EXPECT_TRUE(machine.keys_seen());
    for (int i = 0; const auto& step : steps) {
        switch (step.action) {
        case '+': machine.set_key_ascii('A', true); break;
        case '-': machine.set_key_ascii('A', false); break;
        case '~': machine.set_key_ascii('~', true); break;  // no key
        case 'k': peek(0xD209); break;
        case 's': peek(0xD20F); break;
        case 'r': machine.reset(); break;
        }
        EXPECT_EQ(machine.keys_seen(), step.seen) << "step " << i++ << " " << step.action;
    }
}

TEST_F(Atari800xl, IrqstShowsTheSourcesThatWaitUntilIrqenLetsThemGo) {
    const struct {
        u8 irqen;
        bool key;
        u8 irqst;
    } steps[] = {
        {0x00, true, 0xFF},                        // a source that is off does not fire
        {0x40, false, 0xFF},                       // and turning it on later brings nothing back
        {0x40, true, 0xBF},  {0xC0, false, 0xBF},  // waits while its bit stays in IRQEN
        {0x80, false, 0xFF},                       // and goes when it leaves; Break never fires
        {0x27, true, 0xFF},                        // nor the timers or the serial input
        {0x18, false, 0xE7},                       // the serial output waits as soon as it is on
        {0x48, true, 0xB7},  {0x00, false, 0xFF},
    };
    for (const auto& step : steps) {
        poke(0xD20E, {step.irqen});
        if (step.key) {
            machine.set_key_ascii('A', true);
            machine.set_key_ascii('A', false);
        }
        EXPECT_EQ(peek(0xD20E), step.irqst) << "IRQEN " << +step.irqen;
        EXPECT_EQ(machine.pokey.irq_line(), step.irqst != 0xFF);
    }
}

TEST_F(Atari800xl, InterruptsWaitForTheProcessorAndHoldItUntilAcknowledged) {
    const struct {
        const char* what;
        u8 irqen;
        bool key;
        int entries, irqst;
    } cases[] = {
        {"a key", 0x40, true, 3, 0xBF},
        {"a key while only Break is on", 0x80, true, 0, 0},
        {"the serial output", 0x18, false, 3, 0xE7},
        {"nothing", 0x40, false, 0, 0},
    };
    for (const auto& each : cases) {
        machine.power_off();
        boot(base::assemble<enable_then_count<0>>(), {}, base::assemble<acknowledge_third_time>());
        poke(0x91, {each.irqen});
        machine.run_frame();
        if (each.key) machine.set_key_ascii('K', true);
        machine.run_frame();
        EXPECT_EQ(peek(0x80), 0) << each.what << " came in while I was set";
        poke(0x90, {1});
        machine.run_frame();
        EXPECT_EQ(std::pair(+peek(0x80), +peek(0x81)), std::pair(each.entries, each.irqst))
            << each.what;
    }
}

TEST_F(Atari800xl, AKeyThatCameWhileIWasSetIsTakenRightAfterCli) {
    boot(base::assemble<enable_then_count<50>>(), {}, base::assemble<note_the_count>());
    poke(0x91, {atari800xl::Pokey::kKeyIrq});
    machine.run_frame();
    machine.set_key_ascii('K', true);
    machine.run_frame();
    poke(0x90, {1});
    machine.run_frame();
    EXPECT_EQ(std::tuple(peek(0x80), peek(0x81), peek(0x83)), std::tuple(1, 0, 50))
        << "the interrupt came in after this many increments";
}

TEST_F(Atari800xl, ColoursAreAHueWithLightAdded) {
    EXPECT_EQ(atari_colour(0x0F), 0xE0E0E0u);
    EXPECT_EQ(atari_colour(0x94), 0x4FAE7Eu);
    EXPECT_EQ(atari_colour(0x2E), 0xFFD8A9u);
}

TEST_F(Atari800xl, DisplayListIsWalkedModeByMode) {
    // Three blank lines, text from $4000, a jump, wide text, two kinds of graphics, the end.
    show({0x20, 0x42, 0x00, 0x40, 0x01, 0x00, 0x21});
    poke(0x2100, {0x06, 0x0F, 0x04, 0x41, 0x00, 0x20});
    poke(0x3000 + 0x01 * 8 + 1, {0xC5});
    poke(0x3000 + 0x01 * 8 + 7, {0xA3});
    poke(0x4000 + 39, {0x81, 0x81});
    poke(0x4000 + 79, {0x0F});
    poke(0x4000 + 119, {0x33});

    EXPECT_EQ(pixels(32, 2, 1) + pixels(31, 3, 2), "775");
    EXPECT_EQ(pixels(344, 4, 9), "665556567");
    EXPECT_EQ(pixels(32, 18, 17), "33553355555533335");
    EXPECT_EQ(pixels(184, 26, 9), "555566667");
    EXPECT_EQ(pixels(344, 34, 9), "556655667");
    EXPECT_EQ(pixels(32, 35, 1), "7");
    poke(0xD400, {0x02});
    EXPECT_EQ(pixels(32, 3, 1), "7");
}

TEST_F(Atari800xl, TheTopBitOfATextCellInvertsOrBlanksItAsChactlSays) {
    show({0x42, 0x00, 0x40, 0x41, 0x00, 0x20});
    poke(0x3000 + 0x01 * 8 + 1, {0xC5});
    poke(0x3000 + 0x81 * 8 + 1, {0xFF});  // never shown: there are 128 characters
    poke(0x4000, {0x01, 0x81});
    const std::pair<u8, std::string> cases[] = {
        {0x00, "6655565666555656"},
        {0x01, "6655565655555555"},
        {0x02, "6655565655666565"},
        {0x03, "6655565666666666"},
    };
    for (const auto& [chactl, expected] : cases) {
        poke(0xD401, {chactl});
        EXPECT_EQ(pixels(32, 1, 16), expected) << "CHACTL " << +chactl;
    }
}

TEST_F(Atari800xl, EndlessDisplayListsStop) {
    show({0x01, 0x00, 0x20});
    EXPECT_EQ(pixels(32, 0, 1), "7");
    show({0x00, 0x02, 0x01, 0x01, 0x20});
    EXPECT_EQ(pixels(32, 215, 1) + pixels(32, 216, 1), "57");
}

TEST_F(Atari800xl, ShowsItsDemoUntilTheFreeRomsAreFound) {
    const test::TempDir dir;
    const test::WorkingDirectory inside(dir.path());
    EXPECT_FALSE(machine.use_bundled_rom(err));
    EXPECT_EQ(err, "bundled AltirraOS ROM not found; using demo pattern");
    machine.power_on();
    machine.run_frame();
    EXPECT_EQ(machine.screen_text(),
              "Atari800XL antic_dma=22 dl=8200 portb=fe frames=1 pc=8600 rom=built-in demo pattern "
              "(ours)\n");
    const ScreenFrame frame = machine.frame();
    EXPECT_EQ(test::count_pixels(frame, 0), 384 * 240 - 320 * 24 * 8);
    EXPECT_EQ(std::pair(frame.at(40, 24), frame.at(41, 24)), std::pair(0x4FAE7Eu, 0xE0E0E0u));  // T

    machine.power_off();
    test::FlatBus<14> os;
    os.load(kReset, base::assemble<bank_in_basic>());
    os.load(0xFFFC, Bytes{0, kReset >> 8});
    dir.write("rom/altirraos_xl.rom", os.memory);
    dir.write("rom/altirra_basic.rom", "B");
    ASSERT_TRUE(machine.use_bundled_rom(err));
    machine.power_on();
    EXPECT_EQ(machine.status, "running AltirraOS XL + Altirra BASIC (permissive, bundled)");
    machine.run_frame();
    EXPECT_EQ(std::tuple(peek(0x80), peek(0x8400)), std::tuple('B', 0));
}

/// Where a 40-column text screen lies: its first mode line's address and its top pixel line.
struct TextScreen {
    u16 address = 0;
    int top = 0;
};

TextScreen find_text_screen(const atari800xl::Machine& machine) {
    TextScreen screen;
    u16 next = base::make_word(machine.antic.antic_regs[atari800xl::Antic::dlisth],
                               machine.antic.antic_regs[atari800xl::Antic::dlistl]);
    // Blank lines, then a text line that loads its address, as an OS builds it.
    for (u8 instruction; (instruction = machine.fetch(next++)) != 0x42;) {
        screen.top += (instruction >> 4) + 1;
        if (instruction & 0x0F || screen.top > 240) return {};
    }
    screen.address = base::make_word(machine.fetch(next + 1), machine.fetch(next));
    return screen;
}

/// The screen's rows as ASCII, without the inverse bit and the spaces at their ends.
std::vector<std::string> text_rows(const atari800xl::Machine& machine) {
    const u16 address = find_text_screen(machine).address;
    std::vector<std::string> rows(24);
    for (int cell = 0; address && cell < 24 * 40; ++cell) {
        const int code = machine.fetch(address + cell) & 0x7F;
        rows[cell / 40] += static_cast<char>(code < 64 ? code + 32 : code < 96 ? code - 64 : code);
    }
    for (std::string& row : rows) row.erase(row.find_last_not_of(' ') + 1);
    return rows;
}

/// The machine with the free OS and BASIC, and its keys as the panel presses them.
struct AltirraOs : Atari800xl {
    panel::Wiring wiring = panel::wire(machine);
    panel::StrokeQueue keys{atari800xl::Machine::key_timing};

    void SetUp() override {
        const std::string os = test::free_firmware("altirraos_xl.rom");
        const std::string basic = test::free_firmware("altirra_basic.rom");
        if (os.empty() || basic.empty()) {
            GTEST_SKIP() << "AltirraOS and Altirra BASIC are not in "
                         << test::free_firmware_places();
        }
        const test::TempDir dir;
        dir.write("rom/altirraos_xl.rom", test::read_bytes(os));
        dir.write("rom/altirra_basic.rom", test::read_bytes(basic));
        const test::WorkingDirectory inside(dir.path());
        ASSERT_TRUE(machine.use_bundled_rom(err)) << err;
    }

    void run(int frames) {
        for (int frame = 0; frame < frames; ++frame) {
            keys.before_frame(wiring);
            machine.run_frame();
        }
    }
    /// With no drive on the serial bus the OS gives up on booting from it after a few seconds.
    void start_basic() {
        machine.power_on();
        for (int frame = 0; frame < 600 && text_rows(machine)[1] != "  Ready"; ++frame) run(1);
        ASSERT_EQ(text_rows(machine)[1], "  Ready") << "PC " << machine.cpu.pc;
    }
    /// CAPS, which types no character: the OS starts with its capitals locked, and this lets them
    /// go.
    void press_caps() {
        for (const bool down : {true, false}) {
            machine.pokey.set_key(0x3C, down);
            for (int frame = 0; frame < 10 && !machine.keys_seen(); ++frame) machine.run_frame();
            machine.run_frame();
        }
    }
    /// Types until nothing waits, and a while longer for the answer.
    void type(std::string_view text) {
        keys.type(text);
        for (int frame = 0; frame < 3000 && keys.typing(); ++frame) run(1);
        run(100);
    }
    std::string screen() const {
        std::string text;
        for (const std::string& row : text_rows(machine)) text += row + "\n";
        return text;
    }
};

TEST_F(AltirraOs, BasicAnswersAPrintWithItsCursorShown) {
    start_basic();
    for (const char c : std::string_view("PRINT 1984\r")) {
        for (const bool down : {true, false}) {
            machine.set_key_ascii(c, down);
            for (int frame = 0; frame < 10; ++frame) machine.run_frame();
        }
    }
    const std::vector<std::string> rows = text_rows(machine);
    EXPECT_THAT(std::span(rows).subspan(1, 5),
                testing::ElementsAre("  Ready", "  PRINT 1984", "  1984", "", "  Ready"));

    // The cursor is an inverse space below, as solid as a cell can be.
    const TextScreen screen = find_text_screen(machine);
    ASSERT_EQ(machine.fetch(screen.address + 6 * 40 + 2), 0x80);
    const ScreenFrame frame = machine.frame();
    const u32 ink = machine.gtia.colour(atari800xl::Gtia::ink);
    for (int row = 0; row < 8; ++row) {
        const u32* line = frame.row(screen.top + 6 * 8 + row) + 32 + 2 * 8;
        EXPECT_EQ(std::count(line, line + 8, ink), 8) << "row " << row;
    }
}

TEST_F(AltirraOs, EveryCharacterGoesInByTheKeysThatTypeIt) {
    start_basic();
    // The OS's own table gives each key code's character, with the codes of SHIFT and CONTROL
    // above the plain ones.
    const u16 table = base::make_word(machine.ram[0x7A], machine.ram[0x79]);
    const std::string_view none = "`{}~\x1c\x1d\x1e\x1f\x7f";
    const std::map<char, u8> editing = {{'\b', 0x7E}, {'\t', 0x7F}, {'\r', 0x9B}, {'\n', 0x9B}};
    for (int c = 1; c < 128; ++c) {
        machine.all_keys_up();
        machine.set_key_ascii(static_cast<char>(c), true);
        const u8 skstat = peek(0xD20F), code = peek(0xD209);
        if (none.find(static_cast<char>(c)) != none.npos) {
            EXPECT_EQ(skstat, 0xFF) << "character " << c << " has no key";
            continue;
        }
        const auto edit = editing.find(static_cast<char>(c));
        EXPECT_EQ(+machine.fetch(table + code), edit == editing.end() ? c : edit->second)
            << "character " << c << " as key code " << +code;
        EXPECT_EQ(skstat, code & atari800xl::Pokey::kShift ? 0xF3 : 0xFB) << "character " << c;
        machine.set_key_ascii(static_cast<char>(c), false);
    }
}

TEST_F(AltirraOs, TypedLinesArriveAsTypedAndAreAnswered) {
    const struct {
        const char* what;
        int early;  ///< frames from power-on to typing, or 0 to type at "Ready"
        bool caps;  ///< CAPS first, for lower case
        const char* typed;
        const char* shown;
    } cases[] = {
        {"as --type starts, before the OS is ready", 125, false, "PRINT 2+2\n",
         "  PRINT 2+2\n  4\n\n  Ready\n"},
        {"in the OS's capitals", 0, false, "print 2+2;\"AAbb 11+22\"\n",
         "  PRINT 2+2;\"AABB 11+22\"\n  4AABB 11+22\n\n  Ready\n"},
        {"in lower case", 0, true, "? \"AAbb 11+22\";2+2\n",
         "  ? \"AAbb 11+22\";2+2\n  AAbb 11+224\n\n  Ready\n"},
        {"while BASIC is busy", 0, false, "FOR I=1 TO 300:NEXT I\n? 1234\n",
         "  FOR I=1 TO 300:NEXT I\n\n  Ready\n  ? 1234\n  1234\n\n  Ready\n"},
        {"symbols", 0, false, "? \"!#$%&'@()[]|_^\\<>=-*/,.;:?\"\n",
         "  ? \"!#$%&'@()[]|_^\\<>=-*/,.;:?\"\n  !#$%&'@()[]|_^\\<>=-*/,.;:?\n\n  Ready\n"},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.what);
        machine.power_off();
        if (each.early) {
            machine.power_on();
            run(each.early);
        } else {
            start_basic();
        }
        if (each.caps) press_caps();
        type(each.typed);
        EXPECT_THAT(screen(), testing::HasSubstr("  Ready\n" + std::string(each.shown)))
            << screen();
    }
}

TEST_F(AltirraOs, WindowKeysAtThirteenASecondArriveWholeAndInOrder) {
    start_basic();
    // Each key 77 ms after the last, held for 40 ms or let go at once; a frame is 20 ms.
    const std::string held = "? \"XXYY\";11+22\r", tapped = "? \"AAZZ\";1+1\r";
    struct Event {
        int ms;
        char c;
        bool down;
    };
    std::vector<Event> events;
    for (const auto& [text, hold] : {std::pair(held, 40), std::pair(tapped, 0)}) {
        for (const char c : text) {
            const int ms = events.empty() ? 0 : events.back().ms - hold + 77;
            events.push_back({ms, c, true});
            events.push_back({ms + hold, c, false});
        }
    }
    auto next = events.begin();
    for (int frame = 0; frame < 500; ++frame) {
        for (; next != events.end() && next->ms <= frame * 20; ++next) {
            next->down ? keys.press(next->c, next->c) : void(keys.release(next->c));
        }
        run(1);
    }
    EXPECT_THAT(screen(), testing::HasSubstr("  Ready\n  ? \"XXYY\";11+22\n  XXYY33\n\n  Ready\n"
                                             "  ? \"AAZZ\";1+1\n  AAZZ2\n\n  Ready\n"))
        << screen();
}

TEST_F(Atari800xl, TheDemoLooksTheSameAfterAJamThoughItResetsNoProcessor) {
    atari800xl::Machine fresh;
    boot(Bytes{0x03});
    machine.run_frame();
    machine.power_off();
    for (atari800xl::Machine* each : {&machine, &fresh}) {
        each->use_demo_firmware();
        each->power_on();
        each->run_frame();
    }
    EXPECT_TRUE(machine.cpu.jammed);
    EXPECT_EQ(machine.screen_text(), fresh.screen_text());
    EXPECT_TRUE(machine.frame() == fresh.frame());

    machine.power_off();
    boot(base::assemble<idle>());
    EXPECT_FALSE(machine.cpu.jammed);
}

TEST_F(Atari800xl, RandomRomsAndRegistersNeverFaultTheHost) {
    std::mt19937 random(800);
    ASSERT_TRUE(machine.insert_demo_disk(err));
    for (int round = 0; round < 60; ++round) {
        machine.power_off();
        ASSERT_TRUE(machine.insert_rom_bytes(test::random_bytes(random, 0x4000), "noise", err));
        machine.power_on();
        poke(0, test::random_bytes(random, 0x10000));
        for (int address = 0xD000; address < 0xD800; ++address) peek(address);
        for (int burst = 0; burst < 500; ++burst) {
            machine.cpu.jammed = false;
            machine.set_key_ascii(static_cast<char>(random()), random() & 1);
            machine.run_cycles(20);
        }
        machine.run_frame();
        EXPECT_EQ(machine.frame().width, 384);
    }
}

}  // namespace
