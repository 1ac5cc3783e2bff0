/*
 * Runs the X68000 machine in the shared panel and returns its result.
 */
#include "panel/machines/x68000/look.h"
#include "panel/machines/x68000/machine.h"
#include "panel/run.h"

int main(int argc, char** argv) {
    return panel::run<x68000::Machine>(argc, argv, x68000::kProgram, x68000::kLook);
}
