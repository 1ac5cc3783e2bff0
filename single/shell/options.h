// The options that the single-source programs share, beyond the toolkit's.
#pragma once

#include <string>

#include "toolkit/program.h"

namespace single {

struct Options {
    int width = 880, height = 680;
    std::string media = {};
    bool power = false;
    bool fast = false;
    std::string type = {};
    std::string shot = {};
    bool print_screen = false;

    // Only where the machine has a video circuit, which is all but the VAX.
    int frames = 60;
    bool scanlines = true;

    /// --size, --media, --power, --fast, --type, --shot and --print-screen.
    void declare(PxOptionTable& table);
    /// --frames and --no-scanlines.
    void declare_video(PxOptionTable& table);

    /// The --type text with a line feed for every backslash and n.
    std::string typed_keys() const;
};

}  // namespace single
