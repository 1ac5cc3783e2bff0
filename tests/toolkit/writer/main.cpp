// A program that appends numbered rows to a log as fast as it can, for the tests of a log that
// several programs share. Once the log is open it says so in LOG.APP, and then waits for LOG.go,
// so that the programs all write at once.
// Usage: log-writer LOG APP ROWS
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

#include "toolkit/csv_log.h"

int main(int argc, char** argv) {
    if (argc != 4) return 2;
    const std::string log = argv[1];
    PxCsvLogger logger;
    std::string err;
    if (!logger.open(log, argv[2], {"state"}, err)) {
        std::fprintf(stderr, "error: %s\n", err.c_str());
        return 2;
    }
    std::ofstream(log + "." + argv[2]).put('\n');
    for (int waited = 0; !std::filesystem::exists(log + ".go"); ++waited) {
        if (waited == 30'000) return 3;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    const std::lock_guard lock(logger.mutex);
    for (int row = 0, rows = std::atoi(argv[3]); row < rows; ++row) {
        logger.log_locked({std::to_string(row)}, "sample");
    }
    return logger.failed() ? 2 : 0;
}
