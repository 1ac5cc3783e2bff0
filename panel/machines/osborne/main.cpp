/*
 * Starts the shared panel runner on the Osborne machine and returns its result.
 */
#include "panel/machines/osborne/look.h"
#include "panel/machines/osborne/machine.h"
#include "panel/run.h"

int main(int argc, char** argv) {
    return panel::run<osborne::Machine>(argc, argv, osborne::kProgram, osborne::kLook);
}
