/*
 * Keeps the built-in colour themes in one constant table, resolves a name to an entry in it and
 * remembers the entry chosen. Parsing goes over the arguments once, taking out the theme options
 * and handing on the rest, then turns to the environment if no name was given. A match is stored
 * both in the caller's pointer and in the shared active one, so other code can reach the choice
 * without being passed it.
 */
#include "toolkit/theme.h"

#include <algorithm>
#include <cstdlib>
#include <string_view>

// Each row's `colors` go by position, so a colour has to keep its index across the themes; a row
// with fewer than 18 would still compile, its tail filled with 0x000000. Likewise, a missing theme
// would leave an entry with a null `key`, which the lookup would read through. The header's
// declaration repeats the count and gives this constant external linkage.
constexpr std::array<PxTheme, 12> kPxThemes = {{
    {.key = "github-dark",
     .title = "GitHub Dark",
     .description = "GitHub Primer dark; most-installed VS Code color theme family.",
     .dark = true,
     .colors = {0x0D1117, 0xE6EDF3, 0x161B22, 0x2F81F7, 0x1F6FEB, 0x30363D, 0x8B949E, 0x3FB950,
                0xD29922, 0xF85149, 0x2F81F7, 0x3FB950, 0xD29922, 0xF85149, 0xBC8CFF, 0x39C5CF,
                0xDB6D28, 0xF778BA}},
    {.key = "one-dark",
     .title = "One Dark",
     .description = "Atom One Dark blue-grey dark theme.",
     .dark = true,
     .colors = {0x282C34, 0xABB2BF, 0x21252B, 0x61AFEF, 0x3E4451, 0x4B5263, 0x828997, 0x98C379,
                0xE5C07B, 0xE06C75, 0x61AFEF, 0x98C379, 0xE5C07B, 0xE06C75, 0xC678DD, 0x56B6C2,
                0xD19A66, 0xABB2BF}},
    {.key = "dracula",
     .title = "Dracula",
     .description = "Dark purple-grey with candy-bright pink, purple, green and cyan.",
     .dark = true,
     .colors = {0x282A36, 0xF8F8F2, 0x343746, 0xBD93F9, 0x44475A, 0x44475A, 0x6272A4, 0x50FA7B,
                0xF1FA8C, 0xFF5555, 0xBD93F9, 0x50FA7B, 0xF1FA8C, 0xFF5555, 0xFF79C6, 0x8BE9FD,
                0xFFB86C, 0xF8F8F2}},
    {.key = "monokai",
     .title = "Monokai",
     .description = "Sublime-era olive-black with hot pink, lime and orange.",
     .dark = true,
     .colors = {0x272822, 0xF8F8F2, 0x3E3D31, 0x66D9EF, 0x49483E, 0x75715E, 0xA59F85, 0xA6E22E,
                0xE6DB74, 0xF92672, 0x66D9EF, 0xA6E22E, 0xE6DB74, 0xF92672, 0xAE81FF, 0xA1EFE4,
                0xFD971F, 0xF8F8F2}},
    {.key = "tokyo-night",
     .title = "Tokyo Night",
     .description = "Deep blue-black city-night palette with neon blue and violet.",
     .dark = true,
     .colors = {0x1A1B26, 0xC0CAF5, 0x24283B, 0x7AA2F7, 0x292E42, 0x3B4261, 0x9AA5CE, 0x9ECE6A,
                0xE0AF68, 0xF7768E, 0x7AA2F7, 0x9ECE6A, 0xE0AF68, 0xF7768E, 0xBB9AF7, 0x7DCFFF,
                0xFF9E64, 0x73DACA}},
    {.key = "catppuccin-mocha",
     .title = "Catppuccin Mocha",
     .description = "Soothing pastel dark flavour of Catppuccin.",
     .dark = true,
     .colors = {0x1E1E2E, 0xCDD6F4, 0x313244, 0xCBA6F7, 0x45475A, 0x585B70, 0xA6ADC8, 0xA6E3A1,
                0xF9E2AF, 0xF38BA8, 0x89B4FA, 0xA6E3A1, 0xF9E2AF, 0xF38BA8, 0xCBA6F7, 0x94E2D5,
                0xFAB387, 0xF5C2E7}},
    {.key = "nord",
     .title = "Nord",
     .description = "Arctic north-bluish polar-night and frost palette.",
     .dark = true,
     .colors = {0x2E3440, 0xECEFF4, 0x3B4252, 0x88C0D0, 0x434C5E, 0x4C566A, 0xD8DEE9, 0xA3BE8C,
                0xEBCB8B, 0xBF616A, 0x88C0D0, 0xA3BE8C, 0xEBCB8B, 0xBF616A, 0xB48EAD, 0x8FBCBB,
                0xD08770, 0x81A1C1}},
    {.key = "solarized-dark",
     .title = "Solarized Dark",
     .description = "CIELAB-designed low-contrast teal-on-navy classic.",
     .dark = true,
     .colors = {0x002B36, 0x93A1A1, 0x073642, 0x268BD2, 0x073642, 0x586E75, 0x839496, 0x859900,
                0xB58900, 0xDC322F, 0x268BD2, 0x859900, 0xB58900, 0xDC322F, 0x6C71C4, 0x2AA198,
                0xCB4B16, 0xD33682}},
    {.key = "gruvbox-dark",
     .title = "Gruvbox Dark",
     .description = "Warm retro-groove browns, cream, mustard and orange.",
     .dark = true,
     .colors = {0x282828, 0xEBDBB2, 0x3C3836, 0x83A598, 0x504945, 0x665C54, 0xBDAE93, 0xB8BB26,
                0xFABD2F, 0xFB4934, 0x83A598, 0xB8BB26, 0xFABD2F, 0xFB4934, 0xD3869B, 0x8EC07C,
                0xFE8019, 0xEBDBB2}},
    {.key = "github-light",
     .title = "GitHub Light",
     .description = "GitHub Primer light; familiar white and blue-grey.",
     .dark = false,
     .colors = {0xFFFFFF, 0x1F2328, 0xF6F8FA, 0x0969DA, 0xDDF4FF, 0xD0D7DE, 0x59636E, 0x1A7F37,
                0x9A6700, 0xCF222E, 0x0969DA, 0x1A7F37, 0x9A6700, 0xCF222E, 0x8250DF, 0x1B7C83,
                0xBC4C00, 0xBF3989}},
    {.key = "catppuccin-latte",
     .title = "Catppuccin Latte",
     .description = "Pastel light flavour of Catppuccin.",
     .dark = false,
     .colors = {0xEFF1F5, 0x4C4F69, 0xE6E9EF, 0x8839EF, 0xCCD0DA, 0xBCC0CC, 0x5C5F77, 0x2F8A20,
                0xDF8E1D, 0xD20F39, 0x1E66F5, 0x2F8A20, 0xDF8E1D, 0xD20F39, 0x8839EF, 0x179299,
                0xFE640B, 0xEA76CB}},
    {.key = "solarized-light",
     .title = "Solarized Light",
     .description = "Ink-on-cream Solarized counterpart sharing the accent set.",
     .dark = false,
     .colors = {0xFDF6E3, 0x586E75, 0xEEE8D5, 0x268BD2, 0xEEE8D5, 0x93A1A1, 0x657B83, 0x6B7F00,
                0xB58900, 0xDC322F, 0x268BD2, 0x6B7F00, 0xB58900, 0xDC322F, 0x6C71C4, 0x2AA198,
                0xCB4B16, 0xD33682}},
}};

// The pointer is a local static handed out by reference, so assigning to the result changes what
// later callers see.
const PxTheme*& px_theme_active_ref() {
    static const PxTheme* active = nullptr;
    return active;
}

void px_theme_print_list(std::FILE* stream) {
    std::fputs("Available themes (--theme <name> or PALLUX_THEME=<name>):\n", stream);
    for (const PxTheme& theme : kPxThemes) {
        // The longest key, `catppuccin-mocha`, has 16 characters, so padding to 20 keeps the
        // descriptions in one column.
        std::fprintf(stream, "  %-20s %s (%s)\n", theme.key, theme.description,
                     theme.dark ? "dark" : "light");
    }
}

PxParseResult px_theme_parse_cli(int argc, const char* const* argv, int& out_count,
                                 const char** out_argv, const PxTheme*& selected) {
    constexpr std::string_view kWithName = "--theme=";

    const char* name = nullptr;
    bool list_requested = false;
    // Reset before any return, so `selected` is null unless a theme matches. The active pointer is
    // not reset and keeps its earlier value.
    selected = nullptr;
    out_count = 0;
    for (int i = 0; i < argc; ++i) {
        // Index 0 is the program's name; reading it as empty sends it to the copying branch
        // whatever it holds.
        const std::string_view argument = i > 0 ? argv[i] : "";
        if (argument.starts_with(kWithName)) {
            // The name begins after the prefix's 8 characters and points into `argv` itself. A
            // later name replaces an earlier one, and a bare `--theme=` gives an empty name, which
            // is rejected as unknown.
            name = argv[i] + kWithName.size();
        } else if (argument != "--theme") {
            out_argv[out_count++] = argv[i];
        } else if (i + 1 < argc && !std::string_view(argv[i + 1]).starts_with("--")) {
            // `--theme nord` uses up two arguments, so the index moves on here.
            name = argv[++i];
        } else {
            // `--theme` came last or before another `--` option, which the next turn then handles.
            list_requested = true;
        }
    }

    // A name wins over a bare `--theme`: `--theme --theme=nord` selects the theme and prints no
    // list.
    if (!name && list_requested) {
        px_theme_print_list(stdout);
        return px_finished;
    }
    if (!name) {
        name = std::getenv("PALLUX_THEME");
        // An empty variable counts as unset, unlike an empty name on the command line.
        if (!name || !*name) return px_go_on;
    }

    // Compares text, not pointers, and exactly: `Nord` does not find `nord`.
    const auto theme = std::ranges::find(kPxThemes, std::string_view(name), &PxTheme::key);
    if (theme == kPxThemes.end()) {
        std::fprintf(stderr, "error: unknown theme '%s'\n", name);
        px_theme_print_list(stderr);
        return px_usage_error;
    }
    selected = px_theme_active_ref() = &*theme;
    return px_go_on;
}
