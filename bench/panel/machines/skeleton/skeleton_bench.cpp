// Each machine runs a ROM that goes on changing its picture.

#include "base/assembler.h"
#include "bench/support/measure.h"
#include "panel/machines/amiga/machine.h"
#include "panel/machines/archimedes/machine.h"
#include "panel/machines/atarist/machine.h"
#include "panel/machines/iigs/machine.h"
#include "panel/machines/macintosh/machine.h"
#include "panel/machines/osborne/machine.h"
#include "panel/machines/ql/machine.h"
#include "panel/machines/x68000/machine.h"

namespace {

// The accumulator is never reset, so its running sum differs from one round to the next and the
// picture keeps changing.
constexpr void paint_65c816(base::Assembler& a) {
    // Without native mode the rep below could not widen the accumulator and index to the 16 bits
    // that the operands assume.
    a(0x18, 0xFB);  // clc; xce
    a(0xC2, 0x30);  // rep  #$30
    a.label("start");
    // x runs from 31998 down to 0 in twos, which makes 16000 words or 32000 bytes. The step to -2
    // sets the sign and ends the bpl loop.
    a(0xA2, a.le16(31998));  // ldx  #31998
    a.label("next");
    a(0x69, a.le16(0x1357));        // adc  #$1357
    a(0x9F, a.le16(0x2000), 0xE1);  // sta  $E12000,x
    a(0xCA, 0xCA);                  // dex; dex
    a(0x10, a.rel8("next"));        // bpl  next
    a(0x80, a.rel8("start"));       // bra  start
}

// b is never loaded. Once the first round has brought it to 0, djnz wraps and makes 256 passes,
// which cover $F000 to $F0FF.
constexpr void paint_z80(base::Assembler& a) {
    a.label("start");
    a(0x21, a.le16(0xF000));  // ld   hl,$F000
    a.label("next");
    a(0x86);                   // add  a,(hl)
    a(0x77);                   // ld   (hl),a
    a(0x23);                   // inc  hl
    a(0x10, a.rel8("next"));   // djnz next
    a(0x18, a.rel8("start"));  // jr   start
}

template <const skeleton::Model& model>
constexpr void paint_68000(base::Assembler& a) {
    // The 68000 is big-endian, so the upper half goes first.
    const auto long_word = [&a](u32 value) { a(a.be16(value >> 16), a.be16(value & 0xFFFF)); };
    long_word(0);                  // no stack
    // At reset the 68000 loads its stack pointer from the first long and its program counter from
    // the second. The code therefore begins 8 bytes into the ROM.
    long_word(model.map.rom + 8);  // start
    a.label("start");
    a(0x41, 0xF9), long_word(model.video.address);        // lea    picture,a0
    // The count has to fit in 16 bits and must not be 0, since subq would then wrap and make 65536
    // passes. A picture of 32000 bytes gives 8000.
    a(0x32, 0x3C, a.be16(model.video.byte_count() / 4));  // move.w #longs,d1
    a.label("next");
    a(0x06, 0x80), long_word(0x13579BDF);  // addi.l #$13579BDF,d0
    a(0x20, 0xC0);                         // move.l d0,(a0)+
    a(0x53, 0x41);                         // subq.w #1,d1
    a(0x66, a.rel8("next"));               // bne.s  next
    a(0x60, a.rel8("start"));              // bra.s  start
}

// The branches hold word offsets from two instructions ahead. The bne is word 5, so 5 + 2 - 5
// leads to word 2, next; the b is word 6, and 6 + 2 - 8 leads to word 0.
constexpr void paint_arm(base::Assembler& a) {
    const auto word = [&a](u32 value) { a(a.le16(value & 0xFFFF), a.le16(value >> 16)); };
    word(0xE3A00702);  // start: mov  r0,#0x80000
    word(0xE3A01A05);  //        mov  r1,#0x5000
    word(0xE08123E2);  // next:  add  r2,r1,r2,ror #7
    word(0xE4802004);  //        str  r2,[r0],#4
    word(0xE2511001);  //        subs r1,r1,#1
    word(0x1AFFFFFB);  //        bne  next
    word(0xEAFFFFF8);  //        b    start
}

// The ROM has to be in before power-on. One frame is run here, outside the timing, so that
// picture() has something painted to show.
template <class Machine, auto listing>
struct Painting : Machine {
    Painting() {
        std::string err;
        this->insert_rom_bytes(base::assemble<listing>(), "paint", err);
        this->power_on();
        this->run_frame();
    }
};

template <class Machine>
void fast_frame(benchmark::State& state) {
    Machine machine;
    bench::run_fast_frames(state, machine);
    // Checked after the timed loop, so that it adds nothing to the measured frames.
    if (machine.cpu.halted) state.SkipWithError("left the loop");
}

template <class Machine>
void picture(benchmark::State& state) {
    // No frame runs between passes, so each one converts the same picture.
    const Machine machine;
    for (auto _ : state) benchmark::DoNotOptimize(machine.frame());
}

template <class Machine, auto listing>
void add(const std::string& name) {
    benchmark::RegisterBenchmark(("fast_frame/" + name).c_str(),
                                 fast_frame<Painting<Machine, listing>>);
    benchmark::RegisterBenchmark(("picture/" + name).c_str(), picture<Painting<Machine, listing>>);
}

// Initialising this constant runs the registrations before main, where the library looks for them.
const bool kRegistered = [] {
    add<iigs::Machine, paint_65c816>("apple-iigs");
    add<atarist::Machine, paint_68000<atarist::kModel>>("atarist");
    add<ql::Machine, paint_68000<ql::kModel>>("sinclair-ql");
    add<amiga::Machine, paint_68000<amiga::kModel>>("amiga-500");
    add<x68000::Machine, paint_68000<x68000::kModel>>("x68000");
    add<macintosh::Machine, paint_68000<macintosh::kModel>>("macintosh-128k");
    add<osborne::Machine, paint_z80>("osborne-1");
    add<archimedes::Machine, paint_arm>("archimedes-a3000");
    return true;
}();

}  // namespace
