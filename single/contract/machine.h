// What the ten single-source machines have in common: a power switch, a speed switch, a status line
// and a slot for one medium. Keyboard, firmware and picture are each machine's own affair.
#pragma once

#include <string>

#include "base/hook.h"
#include "single/media/rigmedia.h"

namespace single {

inline constexpr char kStatusOff[] = "off - insert media, then power on";
inline constexpr char kStatusJammed[] = "CPU jammed (unofficial opcode) - reset";

/// Which files a first-generation machine takes, besides any VDK1 container that names it.
struct MediaRules {
    u32 machine_id;
    /// The extension has its dot and is in lower case.
    bool (*accepts)(const std::string& extension, std::size_t size);
    const char* refusal;
    /// The longest medium of any kind that it takes: what is longer is not read to its end.
    std::size_t largest;
};

class Machine : Pinned {
public:
    virtual ~Machine() = default;

    virtual void power_on() = 0;
    /// Memory, firmware and the medium stay as they are.
    void power_off();
    /// Nothing unless powered.
    virtual void run_frame() = 0;

    /// A refusal leaves the medium that was there.
    virtual bool insert_media(const std::string& path, std::string& err) = 0;
    virtual void eject_media();

    bool powered = false;
    bool fast = false;
    rigmedia::Image media;  ///< not `ok` while the slot is empty
    std::string media_path;
    std::string status = kStatusOff;

protected:
    /// Puts a medium in the slot and says so in the status line.
    void accept_media(rigmedia::Image image, const std::string& path);
    /// The first generation's `insert_media`: only while off, and only what `rules` allow.
    bool insert_by_rules(const MediaRules& rules, const std::string& path, std::string& err);
    /// For the end of a power-on status: " + media " and the description, or nothing.
    std::string media_suffix() const;
};

}  // namespace single
