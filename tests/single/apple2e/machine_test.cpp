/*
 * Tests the whole machine, mostly through the CPU's own reads and writes, so that soft switches,
 * language card, keyboard and disk controller answer as they would to a running program. Some
 * tests run frames or single instructions, others poke addresses with the CPU standing still.
 * Media must go in before the power comes on, while a ROM can be loaded at either time. What a
 * test writes into RAM by hand has to follow power_on when no ROM is loaded, since that puts the
 * demo there.
 */
#include "single/apple2e/machine.h"

#include <gmock/gmock.h>

#include "base/assembler.h"
#include "single/apple2e/gcr.h"
#include "single/apple2e/video.h"
#include "tests/support/files.h"

namespace appleiie {
namespace {

using testing::StartsWith;

class AppleIIeTest : public testing::Test {
protected:
    // Not a passive look: reading an address in the $C0xx range can flip a switch, clear the key
    // strobe or move the disk on by a nibble.
    u8 peek(u16 address) { return m.cpu.read(address); }
    void poke(u16 address, u8 value = 0) { m.cpu.write(address, value); }
    // Writes the same file each time, so the path in an error message is the same for each ROM.
    bool load_rom(const Bytes& rom) { return m.load_rom_file(dir.write("rom", rom), err); }
    bool insert(const std::string& name, const Bytes& bytes) {
        return m.insert_media(dir.write(name, bytes), err);
    }

    test::TempDir dir;
    std::string err;
    Machine m;
};

TEST_F(AppleIIeTest, DemoShowsItsBannerAndEchoesOneKeyAFrame) {
    m.type_queue = "A\n";
    m.run_frame();
    EXPECT_EQ(m.cpu.cycles, 0u) << "while off";

    m.power_on();
    EXPECT_EQ(m.status, "running PD demo (no ROM)");
    EXPECT_THAT(ByteView(m.main_ram).subspan(0x800, 19),
                testing::ElementsAre(0xA2, 0x00, 0xEE, 0xD0, 0x07, 0xAD, 0x00, 0xC0, 0x10, 0xF8,
                                     0x8D, 0xD2, 0x07, 0x8D, 0x10, 0xC0, 0x4C, 0x02, 0x08));
    m.run_frame();
    // Accepts 17057 to 17063 cycles, since a frame can end only between two instructions.
    EXPECT_NEAR(m.cpu.cycles, 7 + 17'050 + 3, 3);
    const auto screen = m.text_screen();
    // The banner is longer than the screen is wide and is cut at 40 columns.
    EXPECT_EQ(screen[2], "DESKPIECE APPLE IIE - CLEAN ROOM SKELETO");
    EXPECT_EQ(screen[10], std::string(40, ' '));
    EXPECT_THAT(screen[12], StartsWith("` "));
    // Row 23 starts at $07D0, so this is the cell at $07D2 that is checked again after the next
    // frame. By then it holds Return, 0x0D with bit 7 set.
    EXPECT_EQ(screen[23][2], 'A');
    m.run_frame();
    EXPECT_EQ(m.main_ram[0x07D2], 0x8D);
}

TEST_F(AppleIIeTest, AKeyWaitsUntilTheStrobeIsCleared) {
    m.power_on();
    // Keeps the demo from running, as it would take the key and clear the strobe itself.
    m.cpu.jammed = true;
    m.type_queue = "ab";
    m.run_frame();
    m.run_frame();
    EXPECT_EQ(m.status, "CPU jammed (unofficial opcode) - reset");
    // 'a' is 0x61, and bit 7 says that it is waiting. The second frame has not replaced it with
    // 'b'.
    EXPECT_EQ(peek(0xC000), 0xE1);
    // Reading $C010 clears the strobe. The code of the key stays in $C000 without bit 7 until a
    // later frame delivers the next one.
    EXPECT_EQ(peek(0xC010), 0x61);
    EXPECT_EQ(peek(0xC000), 0x61);
    m.run_frame();
    EXPECT_EQ(peek(0xC000), 0xE2);
}

TEST_F(AppleIIeTest, SwitchesBankTheLower48K) {
    constexpr u16 k80Store = 0xC001, kRamRd = 0xC003, kRamWrt = 0xC005, kAltZp = 0xC009;
    constexpr u16 kPage2 = 0xC055, kHires = 0xC057;
    // Both sides of the borders at which banking changes: stack, text page, high-resolution page
    // and the top of the 48K.
    constexpr u16 kProbes[] = {0x01FF, 0x0200, 0x0400, 0x07FF, 0x0800, 0x2000, 0x3FFF, 0xBFFF};
    // One letter per probe. In the last row 80STORE keeps $0400-$07FF and $2000-$3FFF in main
    // memory, as PAGE2 is off, although RAMRD and RAMWRT send the rest from $0200 up to auxiliary.
    const struct {
        std::vector<u16> on;
        std::string reads, writes;  // main or auxiliary, for each probe
    } kCases[] = {
        {{kPage2, kHires}, "mmmmmmmm", "mmmmmmmm"},
        {{kAltZp}, "ammmmmmm", "ammmmmmm"},
        {{kRamRd}, "maaaaaaa", "mmmmmmmm"},
        {{kRamWrt}, "mmmmmmmm", "maaaaaaa"},
        {{k80Store, kPage2}, "mmaammmm", "mmaammmm"},
        {{k80Store, kPage2, kHires}, "mmaamaam", "mmaamaam"},
        {{k80Store, kHires, kRamRd, kRamWrt}, "mammamma", "mammamma"},
    };
    for (const auto& c : kCases) {
        // Puts the switches back for each case. The fills come after it because it copies the demo
        // into main memory.
        m.power_on();
        m.main_ram.fill('m');
        m.aux_ram.fill('a');
        for (const u16 address : c.on) poke(address);
        std::string reads, writes;
        for (const u16 address : kProbes) {
            // Has to come before the write, which replaces the letter with 0.
            reads += peek(address);
            poke(address, 0);
            writes += m.main_ram[address] == 0 ? 'm' : 'a';
        }
        EXPECT_EQ(reads, c.reads) << testing::PrintToString(c.on);
        EXPECT_EQ(writes, c.writes) << testing::PrintToString(c.on);
    }
}

TEST_F(AppleIIeTest, SwitchesReadBackInBit7) {
    constexpr struct {
        u16 off, status;
    } kSwitches[] = {{0xC000, 0xC018}, {0xC002, 0xC013}, {0xC004, 0xC014}, {0xC008, 0xC016},
                     {0xC00C, 0xC01F}, {0xC00E, 0xC01E}, {0xC054, 0xC01C}, {0xC056, 0xC01D}};
    for (const auto [off, status] : kSwitches) {
        // A switch is turned on one address above where it is turned off. A read is enough only
        // for those from $C050 up; the others need the write below.
        peek(off + 1);
        EXPECT_EQ(peek(status), off >= 0xC050 ? 0x80 : 0) << "only some answer a read: " << off;
        poke(off + 1);
        EXPECT_EQ(peek(status), 0x80) << off;
        poke(off);
        EXPECT_EQ(peek(status), 0) << off;
    }
}

TEST_F(AppleIIeTest, LanguageCardHasTwoBanksAndWantsTwoAccessesToWrite) {
    ASSERT_TRUE(load_rom(Bytes(16384, 0xEA)));
    // A single access to an odd address lets RAM be read but not yet written, so the 9 is lost.
    peek(0xC083);
    poke(0xD000, 9);
    EXPECT_EQ(peek(0xD000), 0);

    peek(0xC081);  // the second odd address: ROM is read, RAM is written
    poke(0xD000, 2);
    poke(0xE000, 3);
    EXPECT_EQ(peek(0xD000), 0xEA);
    // Selects the other bank at $D000 with writing still enabled. $E000 is common to both banks,
    // so it keeps its 3, and below $D000 the ROM still answers.
    poke(0xC08B);
    poke(0xD000, 1);
    EXPECT_EQ(peek(0xC011), 0);
    EXPECT_EQ(peek(0xD000), 1);
    EXPECT_EQ(peek(0xE000), 3);
    EXPECT_EQ(peek(0xCFFF), 0xEA);

    // Back to the bank that was written first, now read-only: the 9 is lost and the 2 is still
    // there.
    peek(0xC080);
    poke(0xD000, 9);
    EXPECT_EQ(peek(0xD000), 2);
    peek(0xC082);
    EXPECT_EQ(peek(0xE000), 0xEA);
}

TEST_F(AppleIIeTest, TakesRomsOfTwoSizes) {
    ASSERT_TRUE(load_rom(Bytes(16384, 0x11)));
    EXPECT_FALSE(load_rom(Bytes(12289)));
    EXPECT_EQ(err, "ROM must be 12288 or 16384 bytes, got 12289");
    // One byte above the larger size gives the message about the limit, not the one that lists the
    // sizes.
    EXPECT_FALSE(load_rom(Bytes(16385)));
    EXPECT_EQ(err, "ROM " + dir.path("rom") + " is too large (more than 16384 bytes)");
    EXPECT_FALSE(m.load_rom_file(dir.path(), err));
    EXPECT_EQ(err, "cannot open ROM " + dir.path());
    // The three refusals have left the ROM loaded before them in place.
    EXPECT_EQ(peek(0xC100), 0x11);

    ASSERT_TRUE(load_rom(Bytes(12288, 0x22)));
    EXPECT_EQ(m.rom_name, "user ROM 12288 bytes");
    // The shorter ROM begins at $D000, and nothing of the longer one may remain below it.
    EXPECT_EQ(peek(0xCFFF), 0);
    m.main_ram[0x0400] = 7;
    m.power_on();
    // The reset vector is read from the ROM, where both of its bytes are 0x22.
    EXPECT_EQ(m.cpu.pc, 0x2222);
    EXPECT_EQ(m.main_ram[0x0400], 7);
    EXPECT_EQ(m.status, "booting user ROM");
}

TEST_F(AppleIIeTest, TakesMediaByExtensionAndSize) {
    // Extensions match in any case. Floppy images need their exact size, .hdv and .img a larger
    // one, and .bin takes a single byte. A .vdk without its wrapper is refused whatever its size.
    constexpr struct {
        const char* name;
        std::size_t size;
        bool accepted;
    } kCases[] = {{"a.DSK", 143360, true},  {"a.do", 143359, false}, {"a.po", 819200, true},
                  {"a.hdv", 143360, false}, {"a.img", 819200, true}, {"a.img", 819199, false},
                  {"a.bin", 1, true},       {"a.vdk", 143360, false}};
    for (const auto& c : kCases) EXPECT_EQ(insert(c.name, Bytes(c.size)), c.accepted) << c.name;
    EXPECT_EQ(err, "expected .vdk, 143360-byte .dsk/.do/.po, or HD image");
    // Still the message for a.bin: the refusal of a.vdk after it has not touched the status.
    EXPECT_EQ(m.status, "inserted native type=0 payload=1 bytes - power on to boot");
    EXPECT_FALSE(insert("c64.vdk", rigmedia::wrap_vdk(2, 1, Bytes(9))));
    // A wrapped image is known by its contents, so the name does not matter. The first argument
    // tells the machines apart, and this one takes 1 but not 2.
    EXPECT_TRUE(insert("any.name", rigmedia::wrap_vdk(1, 1, Bytes(9))));

    m.power_on();
    EXPECT_EQ(m.status, "running PD demo (no ROM) + media VDK type=1 payload=9 bytes");
    EXPECT_FALSE(insert("a.bin", Bytes(1)));
    EXPECT_EQ(err, "power off before inserting media");
}

TEST_F(AppleIIeTest, AFloppyIsInSlot6UntilItIsEjected) {
    const auto sees_a_prologue = [&] {
        // Slot 6 has its registers at $C0E0, so this is the motor switch, and $C0EC below reads a
        // nibble.
        peek(0xC0E9);
        for (int i = 0; i < 400; ++i) {
            if (peek(0xC0EC) == 0xD5) return true;
        }
        return false;
    };
    ASSERT_TRUE(insert("a.po", Bytes(143360)));
    EXPECT_TRUE(m.disk.prodos_order);
    m.power_on();
    EXPECT_TRUE(sees_a_prologue());
    // Unlike inserting, ejecting works with the power on.
    m.eject_media();
    EXPECT_FALSE(sees_a_prologue());
}

constexpr u16 kNibbles = 0x1000;

/// How DOS 3.3 writes a data field: 512 nibbles from $1000, each loaded into the latch through
/// $C0ED and shifted out by the access to $C0EC that follows. The first sync byte goes to $C0EF.
constexpr void write_nibbles(base::Assembler& a) {
    a.origin(0x0300);
    a(0xA2, 0x60);            // ldx  #$60          slot 6
    a(0xBD, a.le16(0xC08D));  // lda  $C08D,x       sense the write protection
    a(0xBD, a.le16(0xC08E));  // lda  $C08E,x
    a(0xA9, 0xFF);            // lda  #$FF
    a(0x9D, a.le16(0xC08F));  // sta  $C08F,x       write mode
    a(0x1D, a.le16(0xC08C));  // ora  $C08C,x
    a(0xA0, 0x00);            // ldy  #0
    // Y counts only to 255, so 512 nibbles take two loops. The first ends with Y back at 0, which
    // is where the second has to start.
    for (const int page : {0, 1}) {
        a.label(page ? "second" : "first");
        a(0xB9, a.le16(kNibbles + 0x100 * page));    // lda  nibbles,y
        a(0x9D, a.le16(0xC08D));                     // sta  $C08D,x
        a(0x1D, a.le16(0xC08C));                     // ora  $C08C,x
        a(0xC8);                                     // iny
        a(0xD0, a.rel8(page ? "second" : "first"));  // bne
    }
    a(0xBD, a.le16(0xC08E));  // lda  $C08E,x       read mode
    a(0xBD, a.le16(0xC08C));  // lda  $C08C,x
    a(0x02);                  // jam: done
}

TEST_F(AppleIIeTest, ASectorWrittenTheDos33WayReadsBack) {
    std::mt19937 random(33);
    const Bytes original = test::random_bytes(random, 143360),
                data = test::random_bytes(random, 256);
    ASSERT_TRUE(insert("a.dsk", original));
    const auto nibble = [&] { return peek(0xC0EC); };
    peek(0xC0E9);
    for (int sector = -1; sector != 3;) {  // RWTS reads the address field before it writes
        // Starts from an empty `seen` for each address field, then skips the two nibble pairs of
        // volume and track.
        for (u32 seen = 0; (seen & 0xFFFFFF) != 0xD5AA96;) seen = seen << 8 | nibble();
        for (int skip = 0; skip < 4; ++skip) nibble();
        // Read in a statement of its own, because the order in which a call's arguments are
        // evaluated is not fixed.
        const u8 odd = nibble();
        sector = gcr::decode_4and4(odd, nibble());
    }

    Bytes field = {0xD5, 0xAA, 0xAD};
    for (const u8 value : gcr::encode_6and2(ByteView(data).first<256>())) field.push_back(value);
    field.insert(field.end(), {0xDE, 0xAA, 0xEB});
    // The field is 349 nibbles long and goes to the end of the 512, after 163 sync bytes, so that
    // its last nibble is the last one written.
    std::ranges::copy(field, &m.main_ram[kNibbles + 512 - field.size()]);
    std::fill_n(&m.main_ram[kNibbles], 512 - field.size(), 0xFF);
    std::ranges::copy(base::assemble<write_nibbles>(), &m.main_ram[0x0300]);
    m.cpu.pc = 0x0300;
    // The limit ends the test if the routine never reaches its jam; it needs about 2600
    // instructions.
    for (int i = 0; i < 100'000 && !m.cpu.jammed; ++i) m.cpu.step();
    ASSERT_TRUE(m.cpu.jammed);

    Bytes expected = original;
    std::ranges::copy(data, expected.begin() + 6 * 256);  // physical sector 3 holds file sector 6
    EXPECT_EQ(m.disk.image, expected);
    // Two turns, so that the field is found whole even if it runs across the point where a turn
    // begins again.
    Bytes turn(6160 * 2);
    for (u8& value : turn) value = nibble();
    EXPECT_FALSE(std::ranges::search(turn, field).empty());
}

TEST_F(AppleIIeTest, RandomRomsAndSwitchesNeverFaultTheHost) {
    std::mt19937 random(1983);
    ASSERT_TRUE(insert("a.dsk", test::random_bytes(random, 143360)));
    for (int round = 0; round < 30; ++round) {
        ASSERT_TRUE(load_rom(test::random_bytes(random, 16384)));
        m.power_on();
        for (int i = 0; i < 3000; ++i) {
            // Random bytes soon hit an opcode that stops the CPU, and without this the rest of the
            // round would execute nothing.
            m.cpu.jammed = false;
            m.cpu.step();
            // Odd steps reach the whole page of switches, even ones only the disk controller's 16
            // registers, which would otherwise be hit too rarely.
            const u16 address = i % 2 ? 0xC000 + random() % 0x100 : 0xC0E0 + random() % 16;
            random() % 2 ? poke(address, random()) : void(peek(address));
        }
        // Over the rounds the two remainders go through all six combinations, and the picture has
        // to keep its size in each.
        EXPECT_EQ(a2disp::render(m, round % 2, round % 3, {}).pixels.size(), 560u * 192);
    }
}

}  // namespace
}  // namespace appleiie
