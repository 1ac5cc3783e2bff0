#include "panel/machines/zx81/firmware.h"

#include "panel/machines/monochrome/demo_console.h"
#include "panel/machines/zx81/keyboard.h"

namespace zx81 {
namespace {

using monochrome::print_line;

constexpr monochrome::DemoConsole kConsole{
    .screen = kDemoScreen,
    .columns = 32,
    .rows = 24,
    .variables = 0x4700,
    .spinner = "-\\\\|",
    .key_layout = kKeyLayout,
    .shifted_symbols = kShiftedSymbols,
    .shift_key = kShiftKey,
};

constexpr void probe_disk(base::Assembler& a) {
    a(0xDB, 0xD0);                // in   a,(status)
    a(0xE6, 0x04);                // and  DISK_LOADED
    a(0x28, a.rel8("no_disk"));   // jr   z,no_disk
    a(0xAF);                      // xor  a
    a(0xD3, 0xD1);                // out  (track),a
    a(0x3C);                      // inc  a
    a(0xD3, 0xD2);                // out  (sector),a
    a(0x3E, 0x80);                // ld   a,READ_SECTOR
    a(0xD3, 0xD0);                // out  (command),a
    a(0xDB, 0xD0);                // in   a,(status)
    a(0xE6, 0x02);                // and  FAILED
    a(0x20, a.rel8("bad_read"));  // jr   nz,bad_read
    monochrome::print_from_port(a, 0xD3, 30);
    a(0x18, a.rel8("probed"));  // jr   probed
    a.label("bad_read");
    print_line(a, "DISK: READ ERROR");
    a(0x18, a.rel8("probed"));  // jr   probed
    a.label("no_disk");
    print_line(a, "DISK: NONE INSERTED");
    a.label("probed");
}

constexpr void listing(base::Assembler& a) {
    monochrome::start_console(a, kConsole);
    print_line(a, "DESKPIECE ZX81 DEMO");
    print_line(a, "CLEAN-ROOM - NO ROM INSIDE");
    print_line(a, "INSERT YOUR ROM + .VDK, POWER ON");
    probe_disk(a);
    monochrome::echo_keys(a, kConsole);

    // Rows are selected, and keys reported, by a low level.
    a.label("scan");
    a(0x2F);        // cpl
    a(0xDB, 0xFE);  // in   a,(keyboard)
    a(0x2F);        // cpl
    a(0xC9);        // ret
}

constexpr auto kDemoProgram = base::assemble<listing>();

}  // namespace

ByteView demo_program() { return kDemoProgram; }

}  // namespace zx81
