// The CSV log of a run: a startup row, a sample row every interval and a shutdown row.
#pragma once

#include <mutex>
#include <string>
#include <vector>

#include "base/file.h"

class PxCsvLogger {
public:
    ~PxCsvLogger() { close(); }

    /// Appends to `path`, ending rows as its lines end. A file that begins with another header,
    /// or whose first line cannot be read, is refused and left alone.
    bool open(const std::string& path, const std::string& app,
              const std::vector<std::string>& columns, std::string& err);
    /// Writes the "shutdown" row and closes the file, once.
    void close();

    /// Writes one row. The caller holds `mutex`.
    void log_locked(const std::vector<std::string>& fields, const std::string& event);
    std::string header() const;
    /// Whether a row could not be written in full since the log was opened. The first such row
    /// is reported on standard error.
    bool failed() const { return failed_; }

    std::mutex mutex;

private:
    void write_line(const std::string& line);

    base::File file_;
    std::string path_;
    std::string line_end_;
    bool cut_short_ = false;  ///< the file may end in the middle of a line
    bool failed_ = false;
    std::string app_;
    std::vector<std::string> columns_;
};

extern PxCsvLogger px_logger;

std::string px_csv_field(const std::string& text);
std::string px_csv_header(const std::vector<std::string>& columns);

/// Writes the "startup" row to the open `px_logger`, starts the sampler, and arranges for
/// `px_log_exit_handler` to run at exit.
void px_log_start(double interval);
/// Writes a "sample" row every `interval` seconds until the exit handler stops it.
void px_log_sampler(double interval);
/// Stops the sampler first, so that "shutdown" is the last row. After a row that could not be
/// written, the program then ends with status 2.
void px_log_exit_handler();
