// The demo firmware of the four 6502 machines: it counts at $0200, where PEEK can watch it.
#pragma once

#include "base/assembler.h"
#include "single/cores/small6502/cpu.h"
#include "single/template/profile.h"

namespace gen2::demo6502 {

inline constexpr u16 kOrigin = 0xC000;

constexpr void listing(base::Assembler& a) {
    a.origin(kOrigin);
    a.label("count");
    a(0xEE, a.le16(0x0200));   // inc  $0200
    a(0x4C, a.le16("count"));  // jmp  count
}
inline constexpr auto kCode = base::assemble<listing>();
inline constexpr u8 kVector[] = {base::low_byte(kOrigin), base::high_byte(kOrigin)};

inline constexpr Firmware kFirmware{.code = {kOrigin, kCode},
                                    .reset_vector = {mos6502::kResetVector, kVector}};

}  // namespace gen2::demo6502
