#include "toolkit/csv_log.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <optional>
#include <thread>

#include "base/text.h"
#include "toolkit/screenshot.h"

PxCsvLogger px_logger;

namespace {

std::jthread g_sampler;

/// Nothing for a file that is missing, empty or unreadable, nor for a pipe or a terminal, where
/// reading would wait for ever.
std::optional<std::string> first_line(const std::string& path) {
    if (struct stat info; stat(path.c_str(), &info) == 0 && !S_ISREG(info.st_mode)) return {};
    const base::File file(std::fopen(path.c_str(), "r"));
    char buffer[4096];
    if (!file || !std::fgets(buffer, sizeof buffer, file.get())) return {};
    std::string line = buffer;
    line.erase(line.find_last_not_of("\r\n") + 1);
    return line;
}

std::string utc_now() {
    const std::time_t now = std::time(nullptr);
    char text[32];
    return {text, std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", std::gmtime(&now))};
}

void log_running(const char* event) {
    const std::lock_guard lock(px_logger.mutex);
    px_logger.log_locked({"running"}, event);
}

}  // namespace

std::string px_csv_field(const std::string& text) {
    if (text.find_first_of(",\"\r\n") == text.npos) return text;
    std::string field = "\"";
    for (const char c : text) field.append(c == '"' ? 2 : 1, c);
    return field + '"';
}

std::string px_csv_header(const std::vector<std::string>& columns) {
    std::string header = "timestamp,app,event";
    for (const std::string& column : columns) header += ',' + column;
    return header;
}

std::string PxCsvLogger::header() const { return px_csv_header(columns_); }

bool PxCsvLogger::open(const std::string& path, const std::string& app,
                       const std::vector<std::string>& columns, std::string& err) {
    const std::lock_guard lock(mutex);
    if (file_) return base::fail(err, "logging file already open");
    app_ = app;
    columns_ = columns;
    px_make_parent_dirs(path);

    const std::optional<std::string> existing = first_line(path);
    if (existing && *existing != header()) {
        return base::fail(err, "logging file " + path + " exists with different header '" +
                                   *existing + "', expected '" + header() +
                                   "'; refusing to append/truncate");
    }
    file_.reset(std::fopen(path.c_str(), "a"));
    if (!file_) {
        const char* reason = std::strerror(errno);
        return base::fail(err, "cannot open logging file " + path + ": " + reason);
    }
    if (!existing) write_line(header());
    return true;
}

void PxCsvLogger::close() {
    const std::lock_guard lock(mutex);
    log_locked({}, "shutdown");
    file_.reset();
}

void PxCsvLogger::log_locked(const std::vector<std::string>& fields, const std::string& event) {
    if (!file_) return;
    std::string row = utc_now() + ',' + px_csv_field(app_) + ',' + event;
    for (std::size_t i = 0; i < columns_.size(); ++i) {
        row += ',';
        if (i < fields.size()) row += px_csv_field(fields[i]);
    }
    write_line(row);
}

void PxCsvLogger::write_line(const std::string& line) {
    std::fprintf(file_.get(), "%s\n", line.c_str());
    std::fflush(file_.get());
}

void px_log_start(double interval) {
    log_running("startup");
    g_sampler = std::jthread(px_log_sampler, interval);
    std::atexit(px_log_exit_handler);
}

void px_log_sampler(std::stop_token stop, double interval) {
    // A clock's tick count would overflow on the longest intervals, and so would some systems'
    // time-outs: those are slept a day at a time.
    constexpr double kLongestSleep = 24 * 60 * 60;

    std::mutex mutex;
    std::unique_lock lock(mutex);
    std::condition_variable_any alarm;
    for (;;) {
        for (double left = interval; left > 0 && !stop.stop_requested(); left -= kLongestSleep) {
            const std::chrono::duration<double> sleep(std::min(left, kLongestSleep));
            alarm.wait_for(lock, stop, sleep, [] { return false; });
        }
        if (stop.stop_requested()) return;
        log_running("sample");
    }
}

void px_log_exit_handler() {
    g_sampler = {};  // requests the stop and joins
    px_logger.close();
}
