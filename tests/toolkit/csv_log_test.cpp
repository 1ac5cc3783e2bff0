/*
 * Checks the CSV logger by the files it leaves behind: which existing files it accepts, how it
 * repairs a line that was cut short, and whether rows stay whole when many writers share a log. A
 * logger writes a shutdown row when it is closed or destroyed, so even a test that logs nothing
 * finds one row for each logger opened. Timestamps vary, so rows are compared without them. The
 * last test works on the global px_logger and its sampling, the others on loggers of their own.
 */
#include "toolkit/csv_log.h"

#include <gmock/gmock.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <latch>
#include <map>
#include <span>
#include <thread>

#include "base/text.h"
#include "tests/support/files.h"

namespace {

using testing::ElementsAre;
using testing::StartsWith;

/// The file's lines, each without its first field.
std::vector<std::string> rows_of(const std::string& path) {
    // A line without a comma is kept whole, because npos + 1 is 0.
    std::vector<std::string> rows;
    std::ifstream file(path);
    for (std::string line; std::getline(file, line);)
        rows.push_back(line.substr(line.find(',') + 1));
    return rows;
}

TEST(CsvLog, AppendsQuotedRowsUnderOneHeader) {
    const test::TempDir dir;
    const std::string path = dir.path("new/folder/run.csv");
    // The second run finds the first one's file and must add no second header.
    for (int run = 0; run < 2; ++run) {
        PxCsvLogger logger;
        std::string err;
        ASSERT_TRUE(logger.open(path, "a,b", {"state"}, err)) << err;
        // A refused second open must leave the logger usable: the row below still goes to the
        // file.
        EXPECT_FALSE(logger.open(path, "a,b", {"state"}, err));
        EXPECT_EQ(err, "logging file already open");
        // There is one column, state, so the second value has no place and does not appear. The
        // quotes inside the first are doubled.
        if (run == 0) logger.log_locked({"say \"hi\"", "dropped"}, "sample");
    }
    // Both shutdown rows come from the destructor, with an empty state. The app's name holds a
    // comma and is therefore quoted.
    EXPECT_THAT(rows_of(path), ElementsAre("app,event,state", R"("a,b",sample,"say ""hi""")",
                                           R"("a,b",shutdown,)", R"("a,b",shutdown,)"));
}

TEST(CsvLog, LeavesAStrangersFileAlone) {
    const test::TempDir dir;
    std::string err;
    // An empty file counts as new, and a header that ends in CRLF is as good as one that ends in
    // LF.
    for (const char* contents : {"", "timestamp,app,event,state\r\n"}) {
        EXPECT_TRUE(PxCsvLogger().open(dir.write("log", contents), "app", {"state"}, err)) << err;
    }
    using namespace std::string_literals;
    // The s suffix keeps the length, so the text after the zero byte is part of the string. A
    // comparison that stopped at the zero would take that header for the expected one.
    for (const std::string& line :
         {"timestamp,app,event"s, ""s, "timestamp,app,event,state\0junk"s}) {
        const std::string path = dir.write("log", line + "\nmore\n");
        EXPECT_FALSE(PxCsvLogger().open(path, "app", {"state"}, err));
        EXPECT_EQ(err, "logging file " + path + " exists with different header '" + line +
                           "', expected 'timestamp,app,event,state'; refusing to append/truncate");
        // A refusal leaves the file byte for byte as it was.
        EXPECT_EQ(test::read_text(path), line + "\nmore\n");
    }
    EXPECT_FALSE(PxCsvLogger().open(dir.path(), "app", {"state"}, err));
    EXPECT_THAT(err, StartsWith("cannot open logging file " + dir.path() + ": "));
}

TEST(CsvLog, RefusesALogWhoseFirstLineCannotBeRead) {
    // It opens, and reading it fails; opened to append, it would fail for another reason.
    const std::string path = "/proc/self/mem";
    if (!std::filesystem::exists(path)) GTEST_SKIP() << "no " << path;
    std::string err;
    EXPECT_FALSE(PxCsvLogger().open(path, "app", {"state"}, err));
    EXPECT_THAT(err, StartsWith("cannot read logging file " + path + ": ")) << err;
}

TEST(CsvLog, EndsItsRowsAsTheLogEndsItsLines) {
    const test::TempDir dir;
    // Puts T in place of each row's timestamp and leaves the line endings, which rows_of would not
    // show apart: "2026-01-01T00:00:00Z,app,cut\r\n" becomes "T,app,cut\r\n".
    const auto without_times = [](const std::string& log) {
        constexpr std::size_t kTime = std::string_view("2026-01-01T00:00:00Z").size();
        std::string masked = log.substr(0, log.find('\n') + 1);
        for (std::size_t row = masked.size(), next; row < log.size(); row = next) {
            // For a last line without an ending, find gives npos; the minimum then makes next the
            // log's size, which ends the loop.
            next = std::min(log.find('\n', row), log.size() - 1) + 1;
            masked.push_back('T');
            masked.append(log, row + kTime, next - row - kTime);
        }
        return masked;
    };
    // The ending of the header decides the ending of the new rows, and also the one that closes a
    // row cut short.
    for (const std::string end : {"\r\n", "\n"}) {
        const std::string header = "timestamp,app,event,state" + end;
        const std::pair<std::string, std::string> kLogs[] = {
            {header, header + "T,app,shutdown," + end},
            {header + "2026-01-01T00:00:00Z,app,cut",
             header + "T,app,cut" + end + "T,app,shutdown," + end},
        };
        for (const auto& [contents, after] : kLogs) {
            const std::string path = dir.write("log", contents);
            std::string err;
            ASSERT_TRUE(PxCsvLogger().open(path, "app", {"state"}, err)) << err;
            EXPECT_EQ(without_times(test::read_text(path)), after);
        }
    }
}

TEST(CsvLog, EndsALineThatWasCutShortBeforeItsFirstRow) {
    const test::TempDir dir;
    const struct {
        const char* contents;
        std::vector<std::string> rows;
    } kCases[] = {
        {"timestamp,app,event,state", {"app,event,state", "app,shutdown,", "app,shutdown,"}},
        {"timestamp,app,event,state\n2026-01-01T00:00:00Z,app,samp",
         {"app,event,state", "app,samp", "app,shutdown,", "app,shutdown,"}},
    };
    for (const auto& [contents, rows] : kCases) {
        const std::string path = dir.write("log", contents);
        // The first run ends the cut line. The second finds it whole and must not add an empty
        // line.
        for (int run = 0; run < 2; ++run) {
            std::string err;
            ASSERT_TRUE(PxCsvLogger().open(path, "app", {"state"}, err)) << err;
        }
        // The cut row stays as it was, "app,samp"; it is closed, not removed or completed.
        EXPECT_EQ(rows_of(path), rows) << contents;
    }
}

TEST(CsvLog, ProgramsThatStartOneLogTogetherWriteOneHeaderAndWholeRows) {
    // On a new log, and on one whose last line was cut short.
    constexpr int kPrograms = 30;
    const test::TempDir dir;
    for (int round = 0; round < 40; ++round) {
        const std::string name = std::to_string(round) + ".csv", path = dir.path(name);
        std::vector<std::string> expected = {"app,event,state"};
        if (round % 2) {
            dir.write(name, "timestamp,app,event,state\n2026-01-01T00:00:00Z,app,cut");
            expected.push_back("app,cut");
        }
        expected.insert(expected.end(), kPrograms, "app,shutdown,");
        // "shutdown" sorts before "startup", so the expected rows are already in the order that
        // the sort below produces.
        expected.insert(expected.end(), kPrograms, "app,startup,running");

        // Holds the threads until all thirty are ready, so that their opens collide.
        std::latch start(kPrograms);
        const auto program = [&] {
            PxCsvLogger logger;
            start.arrive_and_wait();
            std::string err;
            ASSERT_TRUE(logger.open(path, "app", {"state"}, err)) << err;
            // The mutex belongs to this thread's own logger, so it does not keep the programs
            // apart; that is left to the way rows reach the file.
            const std::lock_guard lock(logger.mutex);
            logger.log_locked({"running"}, "startup");
        };
        {
            // The end of this block joins the threads, whose loggers are destroyed by then, so the
            // file is complete when it is read.
            std::vector<std::jthread> programs;
            for (int i = 0; i < kPrograms; ++i) programs.emplace_back(program);
        }
        // Whole rows in any order, after those that were there.
        std::vector<std::string> rows = rows_of(path);
        // The header, and in odd rounds the cut row, must come first and are not sorted: 61 - 60 =
        // 1 row or 62 - 60 = 2. The minimum keeps the sort in range if rows are missing.
        const std::size_t kept = std::min(rows.size(), expected.size() - 2 * kPrograms);
        std::sort(rows.begin() + static_cast<std::ptrdiff_t>(kept), rows.end());
        EXPECT_EQ(rows, expected) << round;
    }
}

TEST(CsvLog, ProgramsThatAppendToOneLogAtOnceNeverWriteOverEachOthersRows) {
    // Threads of one program rarely meet between finding the end and writing there; programs,
    // each with its own file position, do. They all open the log first, and then write together.
    constexpr int kPrograms = 4, kRows = 2'000;
    const test::TempDir dir;
    const std::string path = dir.write("log", "timestamp,app,event,state\n");
    const std::string writer = std::filesystem::absolute(LOG_WRITER).make_preferred().string();
    const auto app = [](int program) { return base::format("w%d", program); };
    {
        std::vector<std::jthread> programs;
        for (int program = 0; program < kPrograms; ++program) {
            // std::system blocks until its program ends, so each program needs a thread.
            programs.emplace_back([&, program] {
                const std::string command = base::format("%s %s %s %d", writer.c_str(),
                                                         path.c_str(), app(program).c_str(), kRows);
                EXPECT_EQ(std::system(command.c_str()), 0) << command;
            });
        }
        // A program reports that it has the log open by creating a file beside it, such as
        // "log.w0".
        const auto all_open = [&] {
            for (int program = 0; program < kPrograms; ++program) {
                if (!std::filesystem::exists(path + "." + app(program))) return false;
            }
            return true;
        };
        // After 30,000 polls the test goes on regardless, so a program that failed to start cannot
        // hang it.
        for (int waited = 0; !all_open() && waited < 30'000; ++waited) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        // This must come before the block ends, since its end joins threads whose programs have
        // yet to write.
        dir.write("log.go", "");
    }
    // Each program's rows, whole and in its order, whatever the others wrote between them.
    std::vector<std::string> rows = rows_of(path);
    ASSERT_EQ(rows.front(), "app,event,state");
    std::map<std::string, std::vector<std::string>> by_program;
    for (const std::string& row : std::span(rows).subspan(1)) {
        by_program[row.substr(0, row.find(','))].push_back(row.substr(row.find(',') + 1));
    }
    std::vector<std::string> own;
    for (int row = 0; row < kRows; ++row) own.push_back(base::format("sample,%d", row));
    own.push_back("shutdown,");
    // Counted before the loop, whose operator[] would add an entry for a program that left no
    // rows.
    EXPECT_EQ(by_program.size(), kPrograms);
    for (int program = 0; program < kPrograms; ++program) {
        const std::vector<std::string>& found = by_program[app(program)];
        // Stops at the end of the shorter list, so if rows are missing at the end, lost is the
        // first of them. It is dereferenced only in the failure message, where it is not the end.
        const auto lost = std::mismatch(own.begin(), own.end(), found.begin(), found.end()).first;
        EXPECT_TRUE(lost == own.end())
            << app(program) << " lost its row '" << *lost << "': " << found.size() << " of "
            << own.size() << " are left";
    }
}

TEST(CsvLog, ReportsARowThatCannotBeWrittenOnce) {
    if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
    PxCsvLogger logger;
    std::string err;
    // Captured before the open, since writing the header already fails.
    testing::internal::CaptureStderr();
    ASSERT_TRUE(logger.open("/dev/full", "app", {"state"}, err)) << err;
    // The open itself succeeds, as /dev/full refuses only writes; the failure shows here.
    EXPECT_TRUE(logger.failed()) << "the header";
    for (int row = 0; row < 3; ++row) logger.log_locked({"running"}, "sample");
    logger.close();
    // Three rows and the close fail after the header, yet the whole output is one message.
    EXPECT_EQ(
        testing::internal::GetCapturedStderr(),
        "error: cannot write logging file /dev/full: " + std::string(std::strerror(ENOSPC)) + "\n");
}

TEST(CsvLog, SamplesUntilStoppedWhateverTheInterval) {
    using namespace std::chrono_literals;
    const test::TempDir dir;
    std::string err;

    ASSERT_TRUE(px_logger.open(dir.path("fast"), "app", {"state"}, err));
    px_log_start(0.001);
    while (rows_of(dir.path("fast")).size() < 10) std::this_thread::sleep_for(1ms);
    // Ends the sampling and closes the log; the second open below would be refused otherwise.
    px_log_exit_handler();
    // Row 0 is the header and row 1 the startup, so row 5 is well among the samples.
    EXPECT_EQ(rows_of(dir.path("fast"))[5], "app,sample,running");
    EXPECT_EQ(rows_of(dir.path("fast")).back(), "app,shutdown,");

    ASSERT_TRUE(px_logger.open(dir.path("slow"), "app", {"state"}, err));
    // Far more than a clock's duration can hold. An interval that overflowed could wrap to a short
    // or negative wait and fill the log with samples.
    px_log_start(1e308);
    std::this_thread::sleep_for(20ms);
    px_log_exit_handler();
    EXPECT_THAT(rows_of(dir.path("slow")),
                ElementsAre("app,event,state", "app,startup,running", "app,shutdown,"));
}

}  // namespace
