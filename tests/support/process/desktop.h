// A real X server with nobody at it: Xvfb, worked through xdotool. It has no window manager, so a
// window opens at the screen's corner and the keyboard follows the pointer.
#pragma once

#include "base/frame.h"
#include "tests/support/process/process.h"

namespace test {

class Desktop {
public:
    explicit Desktop(const Command& server_options = {});
    ~Desktop();

    /// The value for DISPLAY.
    const std::string& name() const { return name_; }
    /// Starts programs on this desktop.
    Launch launch(const std::string& directory = {}) const;

    /// Runs xdotool and returns what it prints.
    std::string xdotool(const Command& arguments) const;
    /// Waits for a visible window whose title matches, and returns its id.
    std::string find_window(const std::string& title) const;
    void click(int x, int y) const;

    /// What a user would see.
    ScreenFrame screen() const;

private:
    TempDir framebuffer_;
    Process server_;
    std::string name_;
};

}  // namespace test
