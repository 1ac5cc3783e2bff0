/*
 * Adds the ZX81's own options, `--ram` and `--open81`, to the shared ones and hands the desk to
 * the common `run`, which calls back to check them before the machine starts.
 */
#include "base/file.h"
#include "panel/machines/zx81/desk.h"

namespace {

// The first path that opens wins; the relative ones are looked up from the working directory.
bool find_open81(std::string& rom_path, std::string& err) {
    for (const char* path : {"rom/open81.rom", "/usr/share/deskpiece-zx81/rom/open81.rom",
                             "../share/deskpiece-zx81/rom/open81.rom"}) {
        if (base::open_input(path)) {
            rom_path = path;
            return true;
        }
    }
    return base::fail(err, "--open81: rom/open81.rom not found");
}

}  // namespace

int main(int argc, char** argv) {
    zx81::DeskPieceZX81 desk;
    zx81::Zx81Machine& machine = desk.machine;
    std::string ram = "16";
    bool open81 = false;

    panel::Variant variant;
    variant.options.text("--ram", ram);
    variant.options.flag("--open81", open81);
    variant.set_up = [&](std::string& rom_path, std::string& err) {
        machine.ram_kb = base::leading_int(ram);
        if (machine.ram_kb < 1) return base::fail(err, "bad --ram " + ram);
        // A ROM path that is already set wins over `--open81`, so the search runs only without
        // one.
        return !open81 || !rom_path.empty() || find_open81(rom_path, err);
    };
    variant.dump_prefix = [&] {
        return base::format("pc=%04x ramtop=%04x ", machine.cpu.pc, machine.ramtop());
    };
    return monochrome::run(argc, argv, zx81::kProgram, zx81::kLook, desk, std::move(variant));
}
