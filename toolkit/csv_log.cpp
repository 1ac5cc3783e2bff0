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
#include "platform/desktop.h"
#include "toolkit/program.h"
#include "toolkit/screenshot.h"

PxCsvLogger px_logger;

namespace {

/// The sampler thread and its stop: a flag and a wake-up of its own, and not a stop token. At exit
/// a token's stop and the sampler meet in a table that the standard library makes on its first
/// wait and hands to atexit to undo. On Windows atexit waits while the exit handlers run, and the
/// exit handler, waiting for the sampler, would never end.
struct Sampler {
    std::thread thread;
    std::mutex mutex;
    std::condition_variable alarm;
    bool stopping = false;
} g_sampler;

/// A log that is there already.
struct Existing {
    std::string first_line;  ///< without its line end
    std::string line_end;    ///< that of its first line; empty when it has none
    long length = 0;         ///< where the next row goes
    bool cut_short = false;  ///< its last line has no line end
};

/// The first line, whatever bytes it holds, and its line end. False on a read error.
bool read_first_line(std::FILE* file, Existing& log) {
    constexpr std::size_t kLongest = 4095;
    int c = 0;
    while (log.first_line.size() < kLongest && (c = std::fgetc(file)) != EOF && c != '\n') {
        log.first_line += static_cast<char>(c);
    }
    if (std::ferror(file)) return false;
    if (c == '\n') log.line_end = log.first_line.ends_with('\r') ? "\r\n" : "\n";
    log.first_line.erase(log.first_line.find_last_not_of("\r\n") + 1);
    return true;
}

/// Where a file keeps its other names while one is being removed, as a new log's draft is, it can
/// refuse readers for that moment: a refusal counts only once it lasts.
base::File open_log_for_reading(const std::string& path) {
    constexpr int kTries = 50;
    for (int tries = 1;; ++tries) {
        base::File file = base::open_input(path);
        if (file || errno != EACCES || tries == kTries) return file;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

/// Nothing for a file that is missing or empty, nor for a pipe or a terminal, where reading would
/// wait for ever. False, with the reason, for one whose first line cannot be read: appended to
/// unchecked, it might be anybody's.
bool existing_log(const std::string& path, std::optional<Existing>& log, std::string& err) {
    log.reset();
    if (struct stat info; stat(path.c_str(), &info) == 0 && !S_ISREG(info.st_mode)) return true;
    const base::File file = open_log_for_reading(path);
    Existing existing;
    if (!file || !read_first_line(file.get(), existing)) {
        if (!file && errno == ENOENT) return true;
        const char* reason = std::strerror(errno);
        return base::fail(err, "cannot read logging file " + path + ": " + reason);
    }
    if (std::ftell(file.get()) == 0) return true;  // empty, so new
    existing.cut_short =
        std::fseek(file.get(), -1, SEEK_END) == 0 && std::fgetc(file.get()) != '\n';
    existing.length = std::ftell(file.get());
    log = std::move(existing);
    return true;
}

/// Ends the last line of a log that was cut short where it ended when it was read. Programs that
/// start together all find it cut, and all write the same line end at the same place, so the line
/// gets one line end however many of them there are. False when the file cannot be written so.
bool end_cut_line(const std::string& path, const Existing& log) {
    const std::string line_end = log.line_end.empty() ? "\n" : log.line_end;
    base::File file(std::fopen(path.c_str(), "r+b"));
    return file && std::fseek(file.get(), log.length, SEEK_SET) == 0 &&
           std::fwrite(line_end.data(), 1, line_end.size(), file.get()) == line_end.size() &&
           std::fclose(file.release()) == 0;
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
    std::optional<Existing> existing;
    if (!existing_log(path, existing, err)) return false;
    if (existing && existing->first_line != header()) {
        return base::fail(err, "logging file " + path + " exists with different header '" +
                                   existing->first_line + "', expected '" + header() +
                                   "'; refusing to append/truncate");
    }
    // The rows take the log's own line ends, byte for byte; a log without one yet takes the
    // system's, which text mode writes.
    const bool own_line_end = existing && !existing->line_end.empty();
    file_.reset(std::fopen(path.c_str(), own_line_end ? "ab" : "a"));
    if (!file_) {
        const char* reason = std::strerror(errno);
        return base::fail(err, "cannot open logging file " + path + ": " + reason);
    }
    // Unbuffered, every row goes out in one write: one program's rows never mix with another's.
    std::setvbuf(file_.get(), nullptr, _IONBF, 0);
    path_ = path;
    line_end_ = own_line_end ? existing->line_end : "\n";
    failed_ = false;
    cut_short_ = existing && existing->cut_short && !end_cut_line(path, *existing);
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
    const std::string text = (cut_short_ ? line_end_ : "") + line + line_end_;
    const std::size_t written = platform::append_whole(file_.get(), text);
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
    g_sampler.stopping = false;
    g_sampler.thread = std::thread(px_log_sampler, interval);
    std::atexit(px_log_exit_handler);
}

void px_log_sampler(double interval) {
    // A clock's tick count would overflow on the longest intervals, and so would some systems'
    // time-outs: those are slept a day at a time.
    constexpr double kLongestSleep = 24 * 60 * 60;
    const auto stopping = [] { return g_sampler.stopping; };

    std::unique_lock lock(g_sampler.mutex);
    for (;;) {
        for (double left = interval; left > 0 && !stopping(); left -= kLongestSleep) {
            const std::chrono::duration<double> sleep(std::min(left, kLongestSleep));
            g_sampler.alarm.wait_for(lock, sleep, stopping);
        }
        if (stopping()) return;
        lock.unlock();
        log_running("sample");
        lock.lock();
    }
}

void px_log_exit_handler() {
    if (g_sampler.thread.joinable()) {
        {
            const std::lock_guard lock(g_sampler.mutex);
            g_sampler.stopping = true;
        }
        g_sampler.alarm.notify_all();
        g_sampler.thread.join();
    }
    px_logger.close();
    // A log that lost a row ends the run as one that could not be opened does.
    if (px_logger.failed()) {
        std::fflush(nullptr);
        std::_Exit(px_exit_bad_input);
    }
}
