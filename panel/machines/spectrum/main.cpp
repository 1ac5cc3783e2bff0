/*
 * Runs the shared panel program with the Spectrum machine and its look.
 */
#include "panel/machines/spectrum/look.h"
#include "panel/machines/spectrum/machine.h"
#include "panel/run.h"

int main(int argc, char** argv) {
    return panel::run<spectrum::Machine>(argc, argv, spectrum::kProgram, spectrum::kLook);
}
