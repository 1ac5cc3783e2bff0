/*
 * Parses the shared options in one pass from left to right. A cursor walks argv, and a chain of
 * tests hands each option's value to a reader that checks it, stores it in PxOptions and gives
 * back an error text, empty on success. The first error ends the pass with the message and the
 * usage on standard error, and what was stored before it stays stored. Theme options are set aside
 * and parsed last, and whatever else is admitted lands in `args`.
 */
#include "toolkit/options.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>

#include "base/text.h"
#include "toolkit/csv_log.h"

namespace {

using Value = std::optional<std::string>;

/// Walks the command line.
class Arguments {
public:
    Arguments(int argc, const char* const* argv) : argc_(argc), argv_(argv) {}

    // The index starts on the program name, so this must be called once before the first
    // `current`, which then gives argv[1].
    bool advance() { return ++index_ < argc_; }
    const char* current() const { return argv_[index_]; }
    bool is(std::string_view name) const { return current() == name; }

    /// Either "name" or "name=...".
    bool is_valued(std::string_view name) const {
        const std::string_view argument = current();
        // Without "=", `find` gives npos and the whole argument is compared, so "--geometry" and
        // "--geometry=800x600" match but "--geometryx" does not.
        return argument.substr(0, argument.find('=')) == name;
    }

    /// What follows "=", or else the next argument unless that is an option.
    Value take_value() {
        const std::string_view argument = current();
        // The split is at the first "=", so "--logging=a=b.csv" gives "a=b.csv". "--logging="
        // gives an empty text, which is not the same as no value.
        if (const auto equals = argument.find('='); equals != argument.npos) {
            return std::string(argument.substr(equals + 1));
        }
        if (index_ + 1 == argc_ || std::string_view(argv_[index_ + 1]).starts_with("--")) return {};
        // Moving the index makes `current` the value itself, and the caller's next `advance` steps
        // past it.
        return argv_[++index_];
    }

private:
    int argc_;
    const char* const* argv_;
    int index_ = 0;
};

// Each reader gives an error message, or an empty text.

std::string read_geometry(const Value& value, PxOptions& options) {
    if (!value) return "--geometry needs WxH";
    std::string_view text = *value;
    int width = 0, height = 0;
    // What is left of the text counts too: "800x600abc" leaves "abc" and is refused. The locals
    // keep a refused size out of `options`.
    if (!px_take_size(text, width, height) || !text.empty() || width < 200 || width > 7680 ||
        height < 150 || height > 4320) {
        return "invalid --geometry '" + *value + "' (want WxH, 200x150..7680x4320)";
    }
    options.width = width;
    options.height = height;
    return {};
}

std::string read_screenshot(const Value& value, PxOptions& options) {
    if (!value || value->empty()) return "--screenshot needs a file";
    if (!value->ends_with(".png")) return "invalid --screenshot '" + *value + "' (want FILE.png)";
    options.screenshot = *value;
    return {};
}

std::string read_logging(const Value& value, PxOptions& options) {
    if (!value || value->empty()) return "--logging needs a file";
    options.logging = *value;
    return {};
}

std::string read_interval(const Value& value, PxOptions& options) {
    if (!value) return "--interval needs seconds";
    char* end = nullptr;
    const double seconds = std::strtod(value->c_str(), &end);
    // An empty value stops at its end with 0 and falls to the last test, "5s" stops at the "s",
    // and "inf" and "nan", which strtod accepts, fail the finite test.
    if (*end != '\0' || !std::isfinite(seconds) || seconds <= 0) {
        return "invalid --interval '" + *value + "' (must be a number > 0)";
    }
    options.interval = seconds;
    return {};
}

std::string hand_on(std::string_view argument, const std::vector<std::string>& app_options,
                    PxOptions& options) {
    const auto declares = [&](const std::string& name) {
        return px_option_matches(name, argument);
    };
    // Only words with two dashes are checked here. Others, such as the value after an app option,
    // pass on for the program's own parser to judge.
    if (argument.starts_with("--") && std::ranges::none_of(app_options, declares)) {
        return "unknown option " + std::string(argument);
    }
    options.args.emplace_back(argument);
    return {};
}

PxParseResult answer(const std::string& text) {
    std::fputs(text.c_str(), stdout);
    return px_finished;
}

}  // namespace

bool px_option_matches(std::string_view name, std::string_view argument) {
    const bool is_prefix = name.ends_with('=') || name.ends_with('-');
    return is_prefix ? argument.starts_with(name) : argument == name;
}

// A failure can leave half a result: "800x" sets `width` to 800, keeps `height` and gives false.
// Callers that must not see that read into locals first.
bool px_take_size(std::string_view& text, int& width, int& height) {
    const auto take = [&](int& side) {
        const std::optional<int> number = base::take_int(text);
        side = number.value_or(side);
        return number.has_value();
    };
    if (!take(width) || !text.starts_with('x')) return false;
    text.remove_prefix(1);
    return take(height);
}

std::string px_options_usage(const std::string& app, const std::string& app_usage,
                             const std::vector<std::string>& log_columns) {
    std::string usage = "usage: " + app + " [common options] [app options]\n";
    if (!app_usage.empty()) usage += app_usage + "\n";
    usage +=
        "common options:\n"
        "  --help                 show this help and exit 0 (no GUI)\n"
        "  --version              print app name + version and exit 0\n"
        "  --theme <name>         color theme (bare --theme lists themes, exit 0)\n"
        "  --theme=<name>         same; PALLUX_THEME env fallback, CLI wins\n"
        "  --geometry WxH         window size, 200x150..7680x4320\n"
        "  --fullscreen           fullscreen window\n"
        "  --screenshot FILE.png  capture own window after settle, then exit\n"
        "  --verbose / --quiet    log verbosity\n";
    if (log_columns.empty()) {
        return usage + "  --logging/--interval   not supported by this app (see README)\n";
    }
    usage +=
        "  --logging FILE.csv     CSV log (append; header " + px_csv_header(log_columns) + ")\n";
    return usage + "  --interval SECONDS     logging sample interval (default 5, must be > 0)\n";
}

PxParseResult px_options_parse(int argc, const char* const* argv, const std::string& app,
                               const std::string& version, const std::string& app_usage,
                               const std::vector<std::string>& app_options,
                               const std::vector<std::string>& log_columns, PxOptions& options) {
    const std::string usage = px_options_usage(app, app_usage, log_columns);
    const bool has_log = !log_columns.empty();
    // A small argv for the theme parser, with the program name in its usual first place.
    std::vector<const char*> theme_args = {argv[0]};

    for (Arguments args(argc, argv); args.advance();) {
        // Answered on the spot: a mistake further left is reported instead, and one further right
        // is never reached.
        if (args.is("--help") || args.is("-h")) return answer(usage);
        if (args.is("--version")) return answer(app + " " + version + "\n");

        std::string error;
        if (args.is_valued("--theme")) {
            theme_args.push_back(args.current());
            // "--theme=dark" went in whole above. For a bare "--theme" the value, if there is one,
            // is a second entry, and `current` gives it only after `take_value` has moved on.
            if (args.is("--theme") && args.take_value()) theme_args.push_back(args.current());
        } else if (args.is_valued("--geometry")) {
            error = read_geometry(args.take_value(), options);
        } else if (args.is("--fullscreen")) {
            options.fullscreen = true;
        } else if (args.is_valued("--screenshot")) {
            error = read_screenshot(args.take_value(), options);
        } else if (args.is("--verbose") || args.is("--quiet")) {
            options.verbosity = args.is("--verbose") ? 1 : -1;
        } else if (args.is_valued("--logging")) {
            error = has_log ? read_logging(args.take_value(), options)
                            : "--logging not supported by this app";
        } else if (args.is_valued("--interval")) {
            error = has_log ? read_interval(args.take_value(), options)
                            : "--interval not supported by this app";
        } else {
            error = hand_on(args.current(), app_options, options);
        }
        if (!error.empty()) {
            std::fprintf(stderr, "error: %s\n%s", error.c_str(), usage.c_str());
            return px_usage_error;
        }
    }

    std::vector<const char*> others(theme_args.size());
    int other_count = 0;
    // Runs even when no theme was named, then with the program name alone. Its result is the
    // result of the whole parse.
    return px_theme_parse_cli(static_cast<int>(theme_args.size()), theme_args.data(), other_count,
                              others.data(), options.theme);
}
