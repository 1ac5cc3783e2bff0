// What the panel asks of a machine, and the members that all fifteen have in common.
//
// Firmware and media change only while the machine is off. A member that can fail returns false
// and leaves its message in `err`.
#pragma once

#include <concepts>
#include <string>

#include "base/frame.h"
#include "base/hook.h"
#include "panel/contract/vdk_disk.h"

namespace panel {

/// Fast mode does this many times the work in a frame.
inline constexpr int kFastFactor = 8;

/// How long a machine's firmware needs to see a key down, and then up again, to take it once; in
/// frames. A key stays down longer while the user holds it or the firmware has not yet looked.
struct KeyTiming {
    int hold = 30;     ///< frames down, at least
    int release = 30;  ///< frames up before the next key goes down, at least
};

inline constexpr char kRomWhilePowered[] = "power off before inserting a ROM";
inline constexpr char kRamWhilePowered[] = "power off to change RAM";

/// All that the panel's picture shows of a machine, apart from its screen.
class MachineBase : Pinned {
public:
    VdkDisk disk;
    bool powered = false;
    bool fast = false;
    bool demo = true;
    std::string rom_name = "none (demo firmware)";
    std::string status = "powered off";

    bool insert_disk_file(const std::string& path, std::string& err);
    bool insert_demo_disk(std::string& err);
    /// Memory and state stay as they are until the next cold start.
    void power_off();

protected:
    /// `disk_tag` is the machine's name on its demo disk.
    explicit MachineBase(const char* disk_tag) : disk_tag_(disk_tag) {}

    /// The work of one frame at the current speed.
    int frame_budget(int native) const { return fast ? native * kFastFactor : native; }

    /// The RAM button: while off, `ram_kb` becomes `next_kb`. Either way `status` tells.
    bool change_ram(int& ram_kb, int next_kb);

private:
    const char* disk_tag_;
};

/// Any machine that the main loop and the first five buttons can drive.
///
/// Three members are optional. `static constexpr KeyTiming key_timing` gives the machine's own
/// counts. `bool types(char c) const` says whether `set_key_ascii` would press anything for `c`;
/// a machine without it has a key for every ASCII character, and for nothing else. `bool
/// keys_seen() const` says whether the firmware has looked at the keys as they are now: it is false
/// from a `set_key_ascii` that changes a key until the machine has passed that change on (the key's
/// matrix row read, its code taken from the port, its interrupt taken), so that no stroke goes by
/// unseen. A machine without it counts every change as seen at once.
template <class M>
concept PanelMachine = std::derived_from<M, MachineBase> && std::default_initializable<M> &&
    requires(M machine, const M seen, std::string text) {
    machine.use_demo_firmware();
    { machine.insert_rom_file(text, text) } -> std::same_as<bool>;
    machine.power_on();
    machine.reset();
    machine.run_frame();
    machine.set_key_ascii(char{}, bool{});
    machine.all_keys_up();
    { seen.screen_text() } -> std::same_as<std::string>;
};

/// Whether `machine` has a key for `c`.
template <class M>
bool types(const M& machine, char c) {
    if constexpr (requires { machine.types(c); }) {
        return machine.types(c);
    } else {
        return static_cast<unsigned char>(c) < 0x80;
    }
}

template <class M>
constexpr KeyTiming key_timing_of() {
    if constexpr (requires { M::key_timing; }) {
        return M::key_timing;
    } else {
        return {};
    }
}

/// One that also draws its own screen, looks for its own free ROM and has a RAM button.
template <class M>
concept PlainMachine = PanelMachine<M> && requires(M machine, const M seen, std::string err) {
    { machine.use_bundled_rom(err) } -> std::same_as<bool>;
    { seen.frame() } -> std::same_as<ScreenFrame>;
    machine.cycle_ram();
};

}  // namespace panel
