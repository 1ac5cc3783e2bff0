/*
 * Runs the TRS-80 program; the dump prefix holds the desk by reference, so the desk must outlive
 * the variant.
 */
#include "panel/machines/trs80/desk.h"

int main(int argc, char** argv) {
    trs80::DeskPieceTRS80 desk;
    panel::Variant variant{
        .timing = {.frame_step = 1.0 / 60, .typing_start = 0.4},
        .dump_prefix = [&] { return base::format("pc=%04x ", desk.machine.cpu.pc); },
    };
    variant.options.number("--model", desk.machine.model);
    return monochrome::run(argc, argv, trs80::kProgram, trs80::kLook, desk, std::move(variant));
}
