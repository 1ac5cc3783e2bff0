#include "toolkit/csv_log.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <optional>
#include <random>
#include <thread>
#include <utility>

#include "base/text.h"
#include "toolkit/program.h"
#include "toolkit/screenshot.h"

PxCsvLogger px_logger;

namespace {

std::jthread g_sampler;

/// A log that is there already.
struct Existing {
    std::string first_line;  ///< without its line end
    bool cut_short = false;  ///< its last line has no line end
};

/// Nothing for a file that is missing, empty or unreadable, nor for a pipe or a terminal, where
/// reading would wait for ever.
std::optional<Existing> existing_log(const std::string& path) {
    if (struct stat info; stat(path.c_str(), &info) == 0 && !S_ISREG(info.st_mode)) return {};
    const base::File file(std::fopen(path.c_str(), "rb"));
    char buffer[4096];
    if (!file || !std::fgets(buffer, sizeof buffer, file.get())) return {};
    Existing log = {.first_line = buffer};
    log.first_line.erase(log.first_line.find_last_not_of("\r\n") + 1);
    log.cut_short = std::fseek(file.get(), -1, SEEK_END) == 0 && std::fgetc(file.get()) != '\n';
    return log;
}

/// Puts a file that holds just `header` at `path`, unless something is there already. Made beside
/// it and linked into place, it never shows without its header: a program that starts at the same
/// moment finds the header, and writes none of its own. Where links cannot be made, nothing is.
void create_log(const std::string& path, const std::string& header) {
    const std::string draft = path + ".new" + std::to_string(std::random_device()());
    base::File file(std::fopen(draft.c_str(), "w"));
    if (!file) return;
    const bool written =
        std::fprintf(file.get(), "%s\n", header.c_str()) > 0 && std::fclose(file.release()) == 0;
    std::error_code ignored;
    if (written) std::filesystem::create_hard_link(draft, path, ignored);
    std::filesystem::remove(draft, ignored);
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

    std::error_code unknown;
    if (!std::filesystem::exists(path, unknown) && !unknown) create_log(path, header());
    // Ours now, or that of a program that made it first.
    const std::optional<Existing> existing = existing_log(path);
    if (existing && existing->first_line != header()) {
        return base::fail(err, "logging file " + path + " exists with different header '" +
                                   existing->first_line + "', expected '" + header() +
                                   "'; refusing to append/truncate");
    }
    file_.reset(std::fopen(path.c_str(), "a"));
    if (!file_) {
        const char* reason = std::strerror(errno);
        return base::fail(err, "cannot open logging file " + path + ": " + reason);
    }
    // Unbuffered, every row goes out in one write: one program's rows never mix with another's.
    std::setvbuf(file_.get(), nullptr, _IONBF, 0);
    path_ = path;
    failed_ = false;
    cut_short_ = existing && existing->cut_short;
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
    // After a line that a crash, a full disk or a hand left without its end, a row begins a line
    // of its own.
    const std::string text = (cut_short_ ? "\n" : "") + line + "\n";
    const std::size_t written = std::fwrite(text.data(), 1, text.size(), file_.get());
    if (written == text.size()) {
        cut_short_ = false;
        return;
    }
    cut_short_ |= written > 0;
    const char* reason = std::strerror(errno);
    std::clearerr(file_.get());
    if (!std::exchange(failed_, true)) {
        std::fprintf(stderr, "error: cannot write logging file %s: %s\n", path_.c_str(), reason);
    }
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
    // A log that lost a row ends the run as one that could not be opened does.
    if (px_logger.failed()) {
        std::fflush(nullptr);
        std::_Exit(px_exit_bad_input);
    }
}
