/*
 * Starts the shared panel with the Atari 800XL machine and look.
 */
#include "panel/machines/atari800xl/look.h"
#include "panel/machines/atari800xl/machine.h"
#include "panel/run.h"

int main(int argc, char** argv) {
    return panel::run<atari800xl::Machine>(argc, argv, atari800xl::kProgram, atari800xl::kLook);
}
