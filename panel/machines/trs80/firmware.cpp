#include "panel/machines/trs80/firmware.h"

#include "panel/machines/monochrome/demo_console.h"
#include "panel/machines/trs80/keyboard.h"

namespace trs80 {
namespace {

using monochrome::print_line;

constexpr monochrome::DemoConsole kConsole{
    .screen = 0x3C00,
    .columns = 64,
    .rows = 16,
    .variables = 0x4100,
    .spinner = "-\\|/",
    .key_layout = kKeyLayout,
    .shifted_symbols = kShiftedSymbols,
    .shift_key = kShiftKey,
    .lower_case = true,
};

constexpr void listing(base::Assembler& a) {
    monochrome::start_console(a, kConsole);
    print_line(a, "DESKPIECE TRS-80 MODEL I/III DEMO");
    print_line(a, "CLEAN-ROOM WIDGET - NO ROM INSIDE");
    print_line(a, "INSERT YOUR OWN ROM + .VDK, POWER ON");

    a(0xAF);                     // xor  a
    a(0xD3, 0xF1);               // out  (track),a
    a(0xD3, 0xF2);               // out  (sector),a
    a(0x3E, 0x80);               // ld   a,READ_SECTOR
    a(0xD3, 0xF0);               // out  (command),a
    a(0xDB, 0xF0);               // in   a,(status)
    a(0xE6, 0x02);               // and  DATA_REQUEST
    a(0x28, a.rel8("no_disk"));  // jr   z,no_disk
    monochrome::print_from_port(a, 0xF3, 48);
    a(0x18, a.rel8("probed"));  // jr   probed
    a.label("no_disk");
    print_line(a, "DISK: NONE INSERTED");
    a.label("probed");
    monochrome::echo_keys(a, kConsole);

    a.label("scan");
    a(0xE5);        // push hl
    a(0x26, 0x38);  // ld   h,keyboard/256
    a(0x6F);        // ld   l,a
    a(0x7E);        // ld   a,(hl)
    a(0xE1);        // pop  hl
    a(0xC9);        // ret
}

constexpr auto kDemoProgram = base::assemble<listing>();

}  // namespace

ByteView demo_program() { return kDemoProgram; }

}  // namespace trs80
