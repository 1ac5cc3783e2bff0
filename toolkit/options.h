// The options that all programs share.
#pragma once

#include <string>
#include <vector>

#include "toolkit/theme.h"

struct PxOptions {
    const PxTheme* theme = nullptr;
    int width = 0, height = 0;  ///< 0 when not given
    bool fullscreen = false;
    std::string screenshot;
    int verbosity = 0;
    std::string logging;
    double interval = 5.0;          ///< seconds between the log's samples
    std::vector<std::string> args;  ///< everything else, for the program's own parser
};

/// An app option name that ends in "=" or "-" admits every argument that begins with it.
/// Without `log_columns` the program has no log.
PxParseResult px_options_parse(int argc, const char* const* argv, const std::string& app,
                               const std::string& version, const std::string& app_usage,
                               const std::vector<std::string>& app_options,
                               const std::vector<std::string>& log_columns, PxOptions& options);

std::string px_options_usage(const std::string& app, const std::string& app_usage,
                             const std::vector<std::string>& log_columns);

/// Whether `argument` is the app option that was declared as `name`.
bool px_option_matches(std::string_view name, std::string_view argument);

/// Reads "WxH" off the front of `text`, storing each number as it comes. True if both were there.
bool px_take_size(std::string_view& text, int& width, int& height);
