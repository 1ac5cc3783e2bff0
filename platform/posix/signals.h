// SIGINT, SIGTERM and SIGHUP (the terminal closed) as a request to quit, whichever thread they
// land on. A program that has not ended a second after the first is ended outright by the next.
// SIGPIPE is ignored.
#pragma once

namespace posix {

void catch_quit_signals();

/// Whether a signal has come since the last call.
bool take_quit_signal();

/// Turns readable on a signal, to wake a thread that sleeps; it stays so until it is reset.
int quit_signal_descriptor();
void reset_quit_signal_descriptor();

}  // namespace posix
