/*
 * Starts the shared panel runner on the MSX machine and returns its result.
 */
#include "panel/machines/msx/look.h"
#include "panel/machines/msx/machine.h"
#include "panel/run.h"

int main(int argc, char** argv) {
    return panel::run<msx::Machine>(argc, argv, msx::kProgram, msx::kLook);
}
