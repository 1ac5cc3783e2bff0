/*
 * Starts the shared panel runner on the QL machine and returns its result.
 */
#include "panel/machines/ql/look.h"
#include "panel/machines/ql/machine.h"
#include "panel/run.h"

int main(int argc, char** argv) {
    return panel::run<ql::Machine>(argc, argv, ql::kProgram, ql::kLook);
}
