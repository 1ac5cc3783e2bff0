/*
 * Ties each command line option to the field of Options that holds its value, whose initializer
 * serves as the default.
 */
#include "single/shell/options.h"

#include "base/text.h"

namespace single {

void Options::declare(PxOptionTable& table) {
    table.size("--size", width, height);
    table.text("--media", media);
    table.flag("--power", power);
    table.flag("--fast", fast);
    table.text("--type", type);
    table.text("--shot", shot);
    table.flag("--print-screen", print_screen);
}

void Options::declare_video(PxOptionTable& table) {
    table.number("--frames", frames);
    // Giving the option stores false; scanlines starts out true.
    table.flag("--no-scanlines", scanlines, false);
}

std::string Options::typed_keys() const { return base::typed_text(type); }

}  // namespace single
