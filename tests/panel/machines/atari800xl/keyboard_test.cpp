// Typing into a ROM of our own that takes keys as the Atari OS does, so that the key timing is
// tested wherever the free OS is missing.
#include <gmock/gmock.h>

#include "base/assembler.h"
#include "panel/machines/atari800xl/machine.h"
#include "tests/support/keys/keyboard_user.h"

namespace {

// In zero page: the last key taken and how many vertical blanks must still see the keyboard up
// before it may be taken again, a frame count, the next free place in the keys taken at $0600,
// and the frames that the program lets go by between looks at CH, less one, as a mask.
constexpr u8 kLast = 0x80, kBounce = 0x81, kFrames = 0x82, kTaken = 0x83, kSlowness = 0x84;
constexpr u16 kCh = 0x02FC, kKeys = 0x0600;

/// The program: it empties CH, turns on the vertical blank and the keyboard interrupt, and then
/// moves each key that it finds in CH to the end of the list at $0600, on the frames that its
/// slowness lets it look.
constexpr void take_keys(base::Assembler& a) {
    a(0x78);                  // sei
    a(0xA9, 0xFF);            // lda  #$FF
    a(0x8D, a.le16(kCh));     // sta  CH
    a(0x85, kLast);           // sta  last
    a(0xA9, 0x40);            // lda  #$40
    a(0x8D, a.le16(0xD40E));  // sta  NMIEN
    a(0x8D, a.le16(0xD20E));  // sta  IRQEN
    a(0x58);                  // cli
    a.label("look");
    a(0xA5, kFrames);         // lda  frames
    a(0x25, kSlowness);       // and  slowness
    a(0xD0, a.rel8("look"));  // bne  look
    a(0xAD, a.le16(kCh));     // lda  CH
    a(0xC9, 0xFF);            // cmp  #$FF
    a(0xF0, a.rel8("look"));  // beq  look
    a(0xA6, kTaken);          // ldx  taken
    a(0x9D, a.le16(kKeys));   // sta  keys,x
    a(0xE6, kTaken);          // inc  taken
    a(0xA9, 0xFF);            // lda  #$FF
    a(0x8D, a.le16(kCh));     // sta  CH
    a(0x4C, a.le16("look"));  // jmp  look
}

/// The vertical blank counts the frame, and counts down the bounce time while no key is down.
constexpr void vertical_blank(base::Assembler& a) {
    a.label("nmi");
    a(0x48);                     // pha
    a(0xE6, kFrames);            // inc  frames
    a(0xAD, a.le16(0xD20F));     // lda  SKSTAT
    a(0x29, 0x04);               // and  #4, a clear bit being a key down
    a(0xF0, a.rel8("counted"));  // beq  counted
    a(0xA5, kBounce);            // lda  bounce
    a(0xF0, a.rel8("counted"));  // beq  counted
    a(0xC6, kBounce);            // dec  bounce
    a.label("counted");
    a(0xA9, 0x40);            // lda  #$40
    a(0x8D, a.le16(0xD40F));  // sta  NMIRES
    a(0x68);                  // pla
    a(0x40);                  // rti
}

/// The keyboard interrupt puts the key in CH, over whatever is there, unless it is the last key
/// again before the bounce time is out.
constexpr void key_pressed(base::Assembler& a) {
    a.label("irq");
    a(0x48);                  // pha
    a(0x8A);                  // txa
    a(0x48);                  // pha
    a(0xA9, 0x00);            // lda  #0
    a(0x8D, a.le16(0xD20E));  // sta  IRQEN, which acknowledges
    a(0xA9, 0x40);            // lda  #$40
    a(0x8D, a.le16(0xD20E));  // sta  IRQEN
    a(0xAE, a.le16(0xD209));  // ldx  KBCODE
    a(0xE4, kLast);           // cpx  last
    a(0xD0, a.rel8("take"));  // bne  take
    a(0xA5, kBounce);         // lda  bounce
    a(0xD0, a.rel8("out"));   // bne  out
    a.label("take");
    a(0x8E, a.le16(kCh));  // stx  CH
    a(0x86, kLast);        // stx  last
    a(0xA9, 3);            // lda  #3
    a(0x85, kBounce);      // sta  bounce
    a.label("out");
    a(0x68);  // pla
    a(0xAA);  // tax
    a(0x68);  // pla
    a(0x40);  // rti
}

/// The whole OS ROM, from $C000 to its vectors.
constexpr void os(base::Assembler& a) {
    a.origin(0xC000);
    a.label("reset");
    take_keys(a);
    vertical_blank(a);
    key_pressed(a);
    while (a.here() < 0xFFFA) a(0xFF);
    a(a.le16("nmi"), a.le16("reset"), a.le16("irq"));
}

TEST(Atari800xlKeys, EveryTypedKeyIsTakenOnceWhetherItRepeatsOrWaitsInCh) {
    const struct {
        const char* what;
        const char* typed;
        u8 slowness;
        Bytes taken;
    } cases[] = {
        // The same key again comes only after the vertical blank has seen the keyboard up for
        // the bounce time.
        {"a key again, taken at once", "aaa", 0, {0x3F, 0x3F, 0x3F}},
        // A key waits while the last is still in CH, which holds only one.
        {"keys taken every eighth frame", "abcd", 7, {0x3F, 0x15, 0x12, 0x3A}},
        {"both", "aabb", 7, {0x3F, 0x3F, 0x15, 0x15}},
    };
    for (const auto& each : cases) {
        atari800xl::Machine machine;
        std::string err;
        ASSERT_TRUE(machine.insert_rom_bytes(base::assemble<os>(), "keys", err)) << err;
        machine.power_on();
        machine.write_mem(kSlowness, each.slowness);
        machine.run_frame();  // a key that comes before the interrupt is on is not taken

        ASSERT_TRUE(test::type_into(machine, each.typed, test::kTypists[0], 0.02)) << each.what;
        for (int frame = 0; frame <= each.slowness; ++frame) machine.run_frame();  // a last look
        const Bytes taken(&machine.ram[kKeys], &machine.ram[kKeys] + machine.ram[kTaken]);
        EXPECT_EQ(taken, each.taken) << each.what;
    }
}

}  // namespace
