// One whole repaint of every panel program, with noise wherever its video circuit looks.
#include "bench/support/measure.h"
#include "panel/desk_piece.h"
#include "panel/machines/altair/look.h"
#include "panel/machines/altair/machine.h"
#include "panel/machines/amiga/look.h"
#include "panel/machines/amiga/machine.h"
#include "panel/machines/archimedes/look.h"
#include "panel/machines/archimedes/machine.h"
#include "panel/machines/atari800xl/look.h"
#include "panel/machines/atari800xl/machine.h"
#include "panel/machines/atarist/look.h"
#include "panel/machines/atarist/machine.h"
#include "panel/machines/ibmpc/look.h"
#include "panel/machines/ibmpc/machine.h"
#include "panel/machines/iigs/look.h"
#include "panel/machines/iigs/machine.h"
#include "panel/machines/macintosh/look.h"
#include "panel/machines/macintosh/machine.h"
#include "panel/machines/msx/look.h"
#include "panel/machines/msx/machine.h"
#include "panel/machines/osborne/look.h"
#include "panel/machines/osborne/machine.h"
#include "panel/machines/ql/look.h"
#include "panel/machines/ql/machine.h"
#include "panel/machines/spectrum/look.h"
#include "panel/machines/spectrum/machine.h"
#include "panel/machines/trs80/desk.h"
#include "panel/machines/x68000/look.h"
#include "panel/machines/x68000/machine.h"
#include "panel/machines/zx81/desk.h"
#include "tests/support/files.h"
#include "toolkit/window.h"

namespace {

template <class Memory>
void fill_with_noise(Memory& memory) {
    // The seed is fixed, so each run of the benchmark draws the same noise and timings can be
    // compared.
    std::mt19937 random(1);
    std::ranges::copy(test::random_bytes(random, memory.size()), memory.begin());
}

/// The picture of a running ROM, or a full console where the machine has no other.
void make_busy(skeleton::Machine& machine) {
    // These three fields pass for a running ROM: one is present, the demo is off and a step has
    // been counted. No ROM code has to run for it.
    machine.rom = {0};
    machine.demo = false;
    machine.step_count = 1;
    fill_with_noise(machine.ram);
    fill_with_noise(machine.video_ram);
    // This overload also serves machines whose only picture is the console, so the text is filled
    // along with both memories.
    fill_with_noise(machine.console.console_text);
}

void make_busy(altair::Machine& machine) { fill_with_noise(machine.terminal.console_text); }

void make_busy(ibmpc::Machine& machine) { fill_with_noise(machine.video.cga_ram); }

// The screen is part of main memory, so all of it takes noise, program included. Afterwards the
// machine is fit for drawing, not for running.
void make_busy(spectrum::Machine& machine) { fill_with_noise(machine.mem); }

void make_busy(msx::Machine& machine) {
    fill_with_noise(machine.video.vram);
    // Bit 0x02 of register 0 selects Graphics II. Register 1 is 0x40, which turns the display on,
    // plus 0x02 for sprites of 16 by 16; without the 0x40 only the backdrop would show.
    machine.video.vdp_regs = {0x02, 0x42};  // Graphics II with large sprites
}

void make_busy(atari800xl::Machine& machine) {
    using atari800xl::Antic;
    constexpr u8 kTextLine = 0x02;
    fill_with_noise(machine.ram);
    // Thirty text lines of 8 scan lines each make 240, a full picture. The list has to be written
    // after the noise, which would otherwise overwrite it.
    std::fill_n(machine.ram.begin(), 30, kTextLine);
    machine.antic.antic_regs = {Antic::kDisplayListDma | Antic::kNormalWidth};  // and the list at 0
}

void make_busy(trs80::Trs80Machine& machine) { fill_with_noise(machine.video); }

void make_busy(zx81::Zx81Machine& machine) { fill_with_noise(machine.ram); }

// Only drawing is timed: the window and the widget are made once, before the loop, and the machine
// is not stepped here.
void repaint(benchmark::State& state, const panel::Wiring& wiring, const panel::Look& look,
             int width, int height) {
    const auto window = PxWindow::open({.family = PxFamily::panel,
                                        .machine = look.title,
                                        .width = width,
                                        .height = height,
                                        .needs_user = false,
                                        .no_display_message = "cannot open X display"});
    // Without a display the benchmark is reported as an error and the others still run.
    if (!window) return state.SkipWithError("no window");
    panel::DeskPiece widget(wiring, look, window->surface, width, height);
    for (auto _ : state) {
        widget.draw();
        // Sends the requests of this pass on their way, so that their cost falls in the pass that
        // made them. It does not wait for the server to finish drawing.
        XFlush(window->surface.dpy);
    }
}

// make_busy comes last, so that neither the disk nor power-on can write over the noise. Machines
// without an overload of their own, such as amiga::Machine, take the one for skeleton::Machine. A
// new overload must stand above this template: when it is instantiated, only the namespaces of the
// argument are searched again, and this unnamed one is not among them.
template <class Machine>
void start(Machine& machine) {
    std::string err;
    machine.insert_demo_disk(err);
    machine.power_on();
    make_busy(machine);
}

template <class Machine, const panel::Look& look, int Width = 1100, int Height = 800>
void plain(benchmark::State& state) {
    Machine machine;
    start(machine);
    // The machine is a local of this function, so it outlives the widget that repaint builds on
    // its wiring.
    repaint(state, panel::wire(machine), look, Width, Height);
}

// For machines that live inside a desk. The wiring is made from the whole desk, while start needs
// only the machine in it.
template <class Desk, const panel::Look& look>
void with_desk(benchmark::State& state) {
    Desk desk;
    start(desk.machine);
    repaint(state, monochrome::wire(desk), look, 1100, 800);
}

// The size in each name is written by hand and has to agree with the template arguments, here the
// defaults of plain.
BENCHMARK(plain<altair::Machine, altair::kLook>)->Name("repaint/altair8800/1100x800");
BENCHMARK(plain<amiga::Machine, amiga::kLook>)->Name("repaint/amiga-500/1100x800");
BENCHMARK(plain<iigs::Machine, iigs::kLook>)->Name("repaint/apple-iigs/1100x800");
BENCHMARK(plain<archimedes::Machine, archimedes::kLook>)->Name("repaint/archimedes-a3000/1100x800");
BENCHMARK(plain<atari800xl::Machine, atari800xl::kLook>)->Name("repaint/atari800xl/1100x800");
BENCHMARK(plain<atarist::Machine, atarist::kLook>)->Name("repaint/atarist/1100x800");
BENCHMARK(plain<ibmpc::Machine, ibmpc::kLook>)->Name("repaint/ibmpc5150/1100x800");
BENCHMARK(plain<macintosh::Machine, macintosh::kLook>)->Name("repaint/macintosh-128k/1100x800");
BENCHMARK(plain<msx::Machine, msx::kLook>)->Name("repaint/msx1/1100x800");
BENCHMARK(plain<osborne::Machine, osborne::kLook>)->Name("repaint/osborne-1/1100x800");
BENCHMARK(plain<ql::Machine, ql::kLook>)->Name("repaint/sinclair-ql/1100x800");
BENCHMARK(plain<spectrum::Machine, spectrum::kLook>)->Name("repaint/spectrum48k/1100x800");
BENCHMARK(plain<x68000::Machine, x68000::kLook>)->Name("repaint/x68000/1100x800");
BENCHMARK(with_desk<trs80::DeskPieceTRS80, trs80::kLook>)->Name("repaint/trs80/1100x800");
BENCHMARK(with_desk<zx81::DeskPieceZX81, zx81::kLook>)->Name("repaint/zx81/1100x800");
// The same picture on 8,294,400 pixels instead of 880,000 shows how the cost grows with the
// window.
BENCHMARK(plain<iigs::Machine, iigs::kLook, 3840, 2160>)->Name("repaint/apple-iigs/3840x2160");

}  // namespace
