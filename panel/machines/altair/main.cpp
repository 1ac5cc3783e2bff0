/*
 * Starts the shared panel program with the Altair's machine and look.
 */
#include "panel/machines/altair/look.h"
#include "panel/machines/altair/machine.h"
#include "panel/run.h"

int main(int argc, char** argv) {
    return panel::run<altair::Machine>(argc, argv, altair::kProgram, altair::kLook);
}
