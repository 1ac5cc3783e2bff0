/*
 * Takes a program from its raw command line to settled options. px_start passes the names in the
 * option table to px_common_shim, which parses the common options into the global px_opts, opens
 * the log and rewrites argc and argv in the family's own spelling; the table then parses that new
 * command line. An empty optional means go on, and a number is the exit status to end with. Both
 * passes need the same table, since the first refuses "--" options that it does not declare.
 */
#include "toolkit/program.h"

#include <algorithm>

#include "base/text.h"
#include "display/xlib.h"
#include "toolkit/csv_log.h"

PxOptions px_opts;

namespace {

constexpr int kFullscreenWidth = 1920, kFullscreenHeight = 1080;

constexpr bool is_window_side(int side) { return side >= 1 && side <= PXXMaxSide; }

// No result and an empty command differ: without --logic the run goes on, while a bare --logic at
// the end gives "", which `answer_logic` refuses as unknown.
std::optional<std::string> find_logic_command(int argc, char** argv) {
    constexpr std::string_view kWithCommand = "--logic=";
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        if (argument == "--logic") return i + 1 < argc ? argv[i + 1] : "";
        if (argument.starts_with(kWithCommand)) return argv[i] + kWithCommand.size();
    }
    return std::nullopt;
}

int answer_logic(const PxProgram& program, const std::string& command) {
    if (command == "version") {
        std::printf("%s %s\n", program.name, program.version);
    } else if (command == "themes") {
        px_theme_print_list(stdout);
    } else {
        return px_fail(px_exit_bad_input,
                       "error: unknown --logic command '" + command + "' (want version|themes)");
    }
    return px_exit_ok;
}

/// The arguments handed on, then the common size and screenshot as the family spells them. Coming
/// last, those win, all but a panel's delay before its screenshot: that goes first, so that a
/// delay the user gives holds.
std::vector<std::string> own_arguments(PxFamily family) {
    std::vector<std::string> args = px_opts.args;
    const auto append = [&](const char* option, const std::string& value) {
        args.insert(args.end(), {option, value});
    };
    // Both sides are set together, by --geometry or by --fullscreen, so the width alone tells
    // whether there is a size.
    const bool sized = px_opts.width >= 1, screenshot = !px_opts.screenshot.empty();
    if (family == PxFamily::panel) {
        if (screenshot) args.insert(args.begin(), {"--screenshot-after-ms", "2000"});
        if (sized) append("--width", std::to_string(px_opts.width));
        if (sized) append("--height", std::to_string(px_opts.height));
    } else {
        if (sized) append("--size", base::format("%dx%d", px_opts.width, px_opts.height));
        // "a.png" becomes "a.png.ppm" here, so the program's own picture does not land on the
        // requested name.
        if (screenshot) append("--shot", px_opts.screenshot + ".ppm");
    }
    return args;
}

void replace_command_line(std::vector<std::string> args, int& argc, char**& argv) {
    // Static, because argv points into them after the return. A second call replaces both, and
    // pointers kept from the first are then no longer valid.
    static std::vector<std::string> store;
    static std::vector<char*> pointers;
    store = std::move(args);
    pointers = {argv[0]};
    // Pointers are taken only once the strings are in their final place: a short string may hold
    // its characters in itself, so moving it would move them.
    for (std::string& argument : store) pointers.push_back(argument.data());
    argc = static_cast<int>(pointers.size());
    argv = pointers.data();
}

}  // namespace

void PxOptionTable::add(std::string name, int value_count, Action action) {
    // An action cannot refuse its values, so it is wrapped as a reader that gives no message.
    add_reader(std::move(name), value_count, [action = std::move(action)](auto words) {
        action(words);
        return std::string();
    });
}

void PxOptionTable::add_reader(std::string name, int value_count, Reader read) {
    options_.push_back({std::move(name), value_count, std::move(read)});
}

void PxOptionTable::flag(std::string name, bool& variable, bool value) {
    add(std::move(name), 0, [&variable, value](auto) { variable = value; });
}

void PxOptionTable::text(std::string name, std::string& variable) {
    add(std::move(name), 1, [&variable](auto words) { variable = words[1]; });
}

void PxOptionTable::number(std::string name, int& variable) {
    add(std::move(name), 1, [&variable](auto words) { variable = base::leading_int(words[1]); });
}

void PxOptionTable::side(std::string name, int& variable) {
    // `variable` is written only after the check, so a refused value leaves it as it was.
    add_reader(std::move(name), 1, [&variable](auto words) {
        const int value = base::leading_int(words[1]);
        if (!is_window_side(value)) {
            return base::format("invalid %s '%s' (want 1..%d)", words[0].c_str(), words[1].c_str(),
                                PXXMaxSide);
        }
        variable = value;
        return std::string();
    });
}

void PxOptionTable::size(std::string name, int& width, int& height) {
    add_reader(std::move(name), 1, [&width, &height](auto words) {
        std::string_view text = words[1];
        int w = 0, h = 0;
        if (!px_take_size(text, w, h) || !is_window_side(w) || !is_window_side(h)) {
            return base::format("invalid %s '%s' (want WxH, 1x1..%dx%d)", words[0].c_str(),
                                words[1].c_str(), PXXMaxSide, PXXMaxSide);
        }
        width = w;
        height = h;
        return std::string();
    });
}

std::vector<std::string> PxOptionTable::names() const {
    std::vector<std::string> names;
    for (const Option& option : options_) names.push_back(option.name);
    return names;
}

bool PxOptionTable::parse(int argc, const char* const* argv) const {
    for (int i = 1; i < argc; ++i) {
        // The first declared match wins, so a prefix name such as "--key-" hides a "--key-up"
        // added after it. A word that is not an option is refused as well, unless it is consumed
        // as a value.
        const auto option = std::ranges::find_if(
            options_, [&](const Option& known) { return px_option_matches(known.name, argv[i]); });
        if (option == options_.end()) {
            px_report(base::format("unknown option %s (try --help)", argv[i]));
            return false;
        }
        // `argc - 1 - i` arguments follow this one: with argc 4 and i 2 there is one, enough for a
        // size but not for an option with two values. The check also keeps the range below inside
        // argv.
        if (option->value_count > argc - 1 - i) {
            const int count = option->value_count;
            px_report(std::string(argv[i]) + " needs " +
                      (count == 1 ? "a value" : base::format("%d values", count)));
            return false;
        }
        const std::vector<std::string> words(argv + i, argv + i + 1 + option->value_count);
        if (const std::string error = option->read(words); !error.empty()) {
            px_report(error);
            return false;
        }
        // Skips the values, and the loop's own step then reaches the next option.
        i += option->value_count;
    }
    return true;
}

std::optional<int> px_common_shim(const PxProgram& program,
                                  const std::vector<std::string>& app_options, int& argc,
                                  char**& argv) {
    // From the start, so that a signal cannot cost the log its last row, a FIFO cannot hold the
    // program for ever, and a closed standard output cannot end it.
    PXXCatchQuitRequests();
    // Comes before the common parse, which would refuse an undeclared --logic as unknown, and
    // before the log is opened.
    if (const auto command = find_logic_command(argc, argv)) return answer_logic(program, *command);

    const std::vector<std::string> log_columns = {"state"};
    const PxParseResult result =
        px_options_parse(argc, argv, program.name, program.version, "app options: see README",
                         app_options, log_columns, px_opts);
    if (result != px_go_on) return result == px_finished ? px_exit_ok : px_exit_bad_input;

    if (!px_opts.logging.empty()) {
        if (std::string err; !px_logger.open(px_opts.logging, program.name, log_columns, err)) {
            return px_fail(px_exit_bad_input, "error: " + err);
        }
        px_log_start(px_opts.interval);
    }

    // Applied after the parse, so --fullscreen overrides --geometry in whichever order they came.
    if (px_opts.fullscreen) {
        px_opts.width = kFullscreenWidth;
        px_opts.height = kFullscreenHeight;
    }
    replace_command_line(own_arguments(program.family), argc, argv);
    return std::nullopt;
}

std::optional<int> px_start(const PxProgram& program, const PxOptionTable& options, int argc,
                            char** argv) {
    // The shim changes this function's own argc and argv, and `parse` must come after it to read
    // the rewritten line rather than the user's.
    if (const auto status = px_common_shim(program, options.names(), argc, argv)) return status;
    if (!options.parse(argc, argv)) return px_exit_bad_input;
    return std::nullopt;
}

void px_report(const std::string& message) {
    // Whole: a message may quote a file's line, and a zero byte in it must not end the message.
    const std::string line = message + '\n';
    std::fwrite(line.data(), 1, line.size(), stderr);
}

int px_fail(PxExitStatus status, const std::string& message) {
    px_report(message);
    return status;
}
