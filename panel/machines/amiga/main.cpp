/*
 * Starts the shared panel program with the Amiga's machine and look.
 */
#include "panel/machines/amiga/look.h"
#include "panel/machines/amiga/machine.h"
#include "panel/run.h"

int main(int argc, char** argv) {
    return panel::run<amiga::Machine>(argc, argv, amiga::kProgram, amiga::kLook);
}
