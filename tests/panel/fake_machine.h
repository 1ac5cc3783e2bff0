// The least that a panel can hold: it shows what it is given and notes what is asked of it.
#pragma once

#include "base/text.h"
#include "panel/desk_piece.h"

namespace test {

struct FakeMachine : panel::MachineBase {
    std::string calls;
    int frames = 0;
    ScreenFrame picture;
    bool seen = true;  ///< what keys_seen() answers

    static constexpr panel::KeyTiming key_timing{.hold = 3, .release = 3};

    FakeMachine() : MachineBase("FAKE") {}

    void use_demo_firmware() { calls += "demo "; }
    bool use_bundled_rom(std::string&) { return false; }
    bool insert_rom_file(const std::string& path, std::string& err) {
        return base::fail(err, "refused " + path);
    }
    void power_on() { powered = true; }
    void reset() { calls += "reset "; }
    void run_frame() { ++frames; }
    void set_key_ascii(char c, bool down) { calls += {down ? '+' : '-', c, ' '}; }
    void all_keys_up() { calls += "up "; }
    bool keys_seen() const { return seen; }
    void cycle_ram() { calls += "ram "; }
    ScreenFrame frame() const { return picture; }
    std::string screen_text() const { return {}; }
};

/// No two colours alike, so that each can be told from the others in a picture.
inline constexpr panel::Look kLook{
    .title = "FAKE",
    .style_label = "STYLE",
    .drive_label = "DRIVE",
    .case_top = 0xC80000,
    .case_bottom = 0x640000,
    .dots = 0x00FFFF,
    .ink = 0xFF00FF,
    .keys = 0x0000C8,
    .legend = 0xFFFF00,
    .deck = 0x00C800,
    .deck_low = 0x006400,
};

}  // namespace test
