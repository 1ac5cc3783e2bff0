/*
 * Keeps the medium and the power state that machines share. insert_by_rules makes its checks
 * before it calls accept_media, so a refused file leaves the previous medium in place, and
 * power_off does not eject.
 */
#include "single/contract/machine.h"

#include "base/text.h"

namespace single {

void Machine::power_off() {
    powered = false;
    status = kStatusOff;
}

void Machine::eject_media() {
    media = {};
    media_path.clear();
}

void Machine::accept_media(rigmedia::Image image, const std::string& path) {
    media = std::move(image);
    media_path = path;
    // `image` has been moved from by now, so the description comes from `media`.
    status = "inserted " + media.describe() + " - power on to boot";
}

bool Machine::insert_by_rules(const MediaRules& rules, const std::string& path, std::string& err) {
    if (powered) return base::fail(err, "power off before inserting media");
    rigmedia::Image image = rigmedia::load(path, rules.machine_id, rules.largest);
    if (!image.ok) return base::fail(err, image.error);
    if (!image.is_vdk && !rules.accepts(rigmedia::lower_ext(path), image.payload.size())) {
        return base::fail(err, rules.refusal);
    }
    accept_media(std::move(image), path);
    return true;
}

std::string Machine::media_suffix() const { return media.ok ? " + media " + media.describe() : ""; }

}  // namespace single
