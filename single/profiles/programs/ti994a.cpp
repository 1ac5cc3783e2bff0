/*
 * Runs the TI-99/4A desk as a program of its own.
 */
#include "single/profiles/desks/desks.h"
#include "single/template/desk/program.h"

int main(int argc, char** argv) { return gen2::run<XPieceTi994a>(argc, argv); }
