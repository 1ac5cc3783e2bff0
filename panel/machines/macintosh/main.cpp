/*
 * Runs the panel around a macintosh::Machine and returns its result as the exit code.
 */
#include "panel/machines/macintosh/look.h"
#include "panel/machines/macintosh/machine.h"
#include "panel/run.h"

int main(int argc, char** argv) {
    return panel::run<macintosh::Machine>(argc, argv, macintosh::kProgram, macintosh::kLook);
}
