/*
 * Starts the shared panel with the Atari 1040ST machine and look.
 */
#include "panel/machines/atarist/look.h"
#include "panel/machines/atarist/machine.h"
#include "panel/run.h"

int main(int argc, char** argv) {
    return panel::run<atarist::Machine>(argc, argv, atarist::kProgram, atarist::kLook);
}
