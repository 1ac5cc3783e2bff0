// How every program starts: the common options, the log, then its own options.
//
//     PxOptionTable options;
//     options.flag("--fast", fast);
//     if (const auto status = px_start(kProgram, options, argc, argv)) return *status;
#pragma once

#include <functional>
#include <optional>
#include <span>

#include "toolkit/options.h"

enum PxExitStatus : int {
    px_exit_ok = 0,
    px_exit_failure = 1,    ///< no display, no window, or no screenshot
    px_exit_bad_input = 2,  ///< an option, or a file that one names
};

/// The two families spell their options, and dress their windows, differently.
enum class PxFamily { panel, single_source };

struct PxProgram {
    const char* name;
    const char* version;
    PxFamily family;
};

/// This run's common options.
extern PxOptions px_opts;

/// A program's own options, each named once. The variables must outlive the table.
class PxOptionTable {
public:
    /// Gets the option as it was typed, then its values.
    using Action = std::function<void(std::span<const std::string> words)>;

    /// A name that ends in "-" stands for every option that begins with it.
    void add(std::string name, int value_count, Action action);

    void flag(std::string name, bool& variable, bool value = true);
    void text(std::string name, std::string& variable);
    /// The leading digits, or 0.
    void number(std::string name, int& variable);
    /// A window's width or height, read as `number`: from 1 to the largest that a window can be.
    void side(std::string name, int& variable);
    /// WxH, each side as for `side`.
    void size(std::string name, int& width, int& height);

    std::vector<std::string> names() const;

    /// Runs the actions from left to right. A value is the next argument, whatever it is. An
    /// argument that no option takes, an option without its values and a side that no window can
    /// have are refused: false, after the message.
    bool parse(int argc, const char* const* argv) const;

private:
    /// Gives the message for values that it refuses, else nothing.
    using Reader = std::function<std::string(std::span<const std::string> words)>;

    struct Option {
        std::string name;
        int value_count;
        Reader read;
    };
    void add_reader(std::string name, int value_count, Reader read);

    std::vector<Option> options_;
};

/// Answers --logic, takes the common options into `px_opts`, starts the log, and replaces the
/// command line by one in the program's own terms. Gives the exit status if the run ends here.
std::optional<int> px_common_shim(const PxProgram& program,
                                  const std::vector<std::string>& app_options, int& argc,
                                  char**& argv);

/// `px_common_shim`, then the program's own options.
std::optional<int> px_start(const PxProgram& program, const PxOptionTable& options, int argc,
                            char** argv);

/// Prints a line on standard error.
void px_report(const std::string& message);

/// Reports the message and hands back the status: `return px_fail(px_exit_bad_input, err);`
int px_fail(PxExitStatus status, const std::string& message);
