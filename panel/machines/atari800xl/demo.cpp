// What the machine shows without an OS: a text screen, while the processor idles.
#include <algorithm>

#include "base/assembler.h"
#include "base/glyphs.h"
#include "base/text.h"
#include "panel/machines/atari800xl/machine.h"

namespace atari800xl {
namespace {

constexpr u16 kTitleCopy = 0x8000;
constexpr u16 kDisplayList = 0x8200;
constexpr u16 kScreen = 0x8400;
constexpr u16 kIdleLoop = 0x8600;
constexpr u16 kCharacterSet = 0x9000;  // in ASCII order

constexpr std::string_view kTitle = "ATARI 800XL-STYLE DEMO - 40X24 TEXT";

constexpr void display_list(base::Assembler& a) {
    a(0x70, 0x70, 0x70);                         // 24 blank lines
    a(0x42, a.le16(kScreen));                    // mode 2, from the screen's start
    for (int row = 1; row < 24; ++row) a(0x02);  // mode 2
    a(0x41, a.le16(kDisplayList));               // jump, and wait for the vertical blank
}

constexpr void idle_loop(base::Assembler& a) {
    a(0x4C, a.le16(kIdleLoop));  // jmp  *
}

}  // namespace

void Machine::load_demo() {
    const auto put = [this](int address, ByteView bytes) {
        std::ranges::copy(bytes, &ram[address]);
    };
    for (int code = 0; code < 128; ++code) {
        put(kCharacterSet + 8 * code,
            base::glyph_cell(base::font5x7_glyph(static_cast<char>(code))));
    }
    put(kTitleCopy, base::as_bytes(kTitle));
    put(kScreen, base::as_bytes(kTitle));
    put(kDisplayList, base::assemble<display_list>());
    put(kIdleLoop, base::assemble<idle_loop>());

    antic.antic_regs[Antic::dmactl] = Antic::kDisplayListDma | Antic::kNormalWidth;
    antic.antic_regs[Antic::dlistl] = base::low_byte(kDisplayList);
    antic.antic_regs[Antic::dlisth] = base::high_byte(kDisplayList);
    antic.antic_regs[Antic::chbase] = base::high_byte(kCharacterSet);
    gtia.gtia_regs[Gtia::paper] = 0x94;
    gtia.gtia_regs[Gtia::ink] = 0x0E;
    pia.portb &= ~Pia::kOsOn;
    cpu.pc = kIdleLoop;
}

}  // namespace atari800xl
