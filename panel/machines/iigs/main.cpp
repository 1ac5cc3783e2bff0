/*
 * Runs the panel around an iigs::Machine and returns its result as the exit code.
 */
#include "panel/machines/iigs/look.h"
#include "panel/machines/iigs/machine.h"
#include "panel/run.h"

int main(int argc, char** argv) {
    return panel::run<iigs::Machine>(argc, argv, iigs::kProgram, iigs::kLook);
}
