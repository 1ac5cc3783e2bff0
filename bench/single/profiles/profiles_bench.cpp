/*
 * Times the machines that share the profile code, each as bare frames in fast mode and as whole
 * repaints. The templates take a widget type and find the machine in it, so one add call registers
 * both benchmarks. Repaints first put the machine into its largest mode and fill the screen.
 */
#include "base/text.h"
#include "bench/single/support/repaint.h"
#include "single/profiles/desks/desks.h"

namespace {

template <class Piece>
void fast_frame(benchmark::State& state) {
    // The type comes from the widget's member, but this is a separate machine that needs no
    // window.
    decltype(Piece::machine) machine;
    machine.power_on();
    bench::run_fast_frames(state, machine);
}

/// The mode with the most pixels, full of text over the test pattern.
void show_busiest_screen(gen2::Computer& machine) {
    const auto modes = machine.profile.modes;
    const auto pixels = [](const gen2::Mode& mode) { return mode.frame_w * mode.frame_h; };
    machine.power_on();
    // select_mode takes an index, hence the subtraction. Of modes with equal areas the first wins.
    machine.select_mode(std::ranges::max_element(modes, {}, pixels) - modes.begin());
    machine.test_pattern = true;
    // Cycles through the 94 printable characters after the space: i = 93 gives '~' and i = 94
    // gives '!' again.
    for (int i = 0; i < gen2::kMaxCols * gen2::kMaxRows; ++i) machine.put_char('!' + i % 94);
}

template <class Piece>
void repaint(benchmark::State& state, int width, int height) {
    bench::run_repaints<Piece>(state, width, height,
                               [](Piece& widget) { show_busiest_screen(widget.machine); });
}

template <class Piece>
void add_repaint(const char* machine, int width, int height) {
    const std::string name = base::format("repaint/%s/%dx%d", machine, width, height);
    benchmark::RegisterBenchmark(name.c_str(), repaint<Piece>, width, height);
}

template <class Piece>
void add(const char* machine) {
    benchmark::RegisterBenchmark(base::format("fast_frame/%s", machine).c_str(), fast_frame<Piece>);
    add_repaint<Piece>(machine, 880, 680);
}

const bool kRegistered = [] {
    add<XPieceCpc464>("cpc464");
    add<XPieceCoco2>("coco2");
    add<XPiecePet4032>("pet4032");
    add<XPieceVic20>("vic20");
    add<XPieceC128>("c128");
    add<XPieceTi994a>("ti994a");
    add<XPieceBbcMicroB>("bbc-micro-b");
    add_repaint<XPieceBbcMicroB>("bbc-micro-b", 3840, 2160);
    return true;
}();

}  // namespace
