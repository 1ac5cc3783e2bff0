/*
 * Starts the panel with this machine, and returns its result as the exit code.
 */
#include "panel/machines/ibmpc/look.h"
#include "panel/machines/ibmpc/machine.h"
#include "panel/run.h"

int main(int argc, char** argv) {
    return panel::run<ibmpc::Machine>(argc, argv, ibmpc::kProgram, ibmpc::kLook);
}
