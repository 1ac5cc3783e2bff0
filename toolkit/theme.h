// The twelve colour themes and the choice among them.
#pragma once

#include <array>
#include <cstdio>

#include "base/types.h"

/// What a parser tells its caller.
enum PxParseResult : int {
    px_go_on = 0,
    px_finished = 1,     ///< it has answered the user: end with status 0
    px_usage_error = 2,  ///< it has printed its message: end with status 2
};

struct PxTheme {
    const char* key;
    const char* title;
    const char* description;
    bool dark;
    std::array<u32, 18> colors;  ///< 0xRRGGBB
};

extern const std::array<PxTheme, 12> kPxThemes;

/// Null until a theme is selected.
const PxTheme*& px_theme_active_ref();

void px_theme_print_list(std::FILE* stream);

/// Selects the theme that --theme names, else the one in PALLUX_THEME. All other arguments are
/// copied to `out_argv`, which needs room for `argc` of them.
PxParseResult px_theme_parse_cli(int argc, const char* const* argv, int& out_count,
                                 const char** out_argv, const PxTheme*& selected);
