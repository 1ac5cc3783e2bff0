/*
 * Starts the shared panel program with the Archimedes's machine and look.
 */
#include "panel/machines/archimedes/look.h"
#include "panel/machines/archimedes/machine.h"
#include "panel/run.h"

int main(int argc, char** argv) {
    return panel::run<archimedes::Machine>(argc, argv, archimedes::kProgram, archimedes::kLook);
}
