/*
 * Runs the desk piece as a program: it declares the ROM options, loads the chosen ROMs into the
 * machine and can print the machine's state and text screen. The base program supplies the frame,
 * and the overrides here fill in the steps that concern this machine. The option fields link two
 * of them: one step binds them to the command line and the set-up reads them. Failing to load the
 * open ROMs fails the set-up, while a bad user ROM is only reported.
 */
#include <filesystem>

#include "base/text.h"
#include "single/c64/desk/desk.h"
#include "single/c64/video.h"

namespace {

constexpr kit::Identity kIdentity{.name = "deskpiece-c64",
                                  .version = "0.2.3",
                                  .title = "Commodore 64",
                                  .lone_print_screen = true};

// Tried in this order; the relative ones depend on the working directory.
constexpr const char* kOpenRomDirectories[] = {
    "rom/open-roms",
    "/usr/share/deskpiece-c64/rom/open-roms",
    "../share/deskpiece-c64/rom/open-roms",
};

constexpr struct {
    const char* slot;
    const char* file;
} kOpenRoms[] = {
    {"basic", "basic_generic.rom"},
    {"kernal", "kernal_generic.rom"},
    {"chargen", "chargen_openroms.rom"},
};

/// Each file in turn, until one fails. What fails in the first directory that has any of them is
/// what the user has to mend.
bool load_open_roms(c64::Machine& machine, std::string& err) {
    std::string first_failure;
    for (const std::string directory : kOpenRomDirectories) {
        const auto path = [&](const auto& rom) { return directory + "/" + rom.file; };
        // Stops at the first failure. The next directory starts again from the first file, so a
        // set is accepted only when it comes whole from one directory.
        const bool loaded = std::ranges::all_of(kOpenRoms, [&](const auto& rom) {
            if (machine.load_rom_file(rom.slot, path(rom), err)) return true;
            // A wrong size is told without the file's name.
            if (err.find(path(rom)) == std::string::npos) err = path(rom) + ": " + err;
            return false;
        });
        if (loaded) return true;
        const bool has_any = std::ranges::any_of(kOpenRoms, [&](const auto& rom) {
            std::error_code ignored;
            return std::filesystem::exists(path(rom), ignored);
        });
        // If the first directory has no files and the second lacks only the KERNAL, the second's
        // failure is kept, even when the third fails too. With no files anywhere, err keeps the
        // last directory's failure.
        if (has_any && first_failure.empty()) first_failure = err;
    }
    if (!first_failure.empty()) err = first_failure;
    return false;
}

void load_user_rom(c64::Machine& machine, const std::string& slot, const std::string& path) {
    // An empty path means that there is nothing to load, and it is no error.
    if (std::string err; !path.empty() && !machine.load_rom_file(slot, path, err)) {
        px_report(base::to_upper(slot) + " ROM: " + err);
    }
}

class C64Program final : public kit::HomeProgram<XPieceC64> {
public:
    C64Program() : HomeProgram(kIdentity) {}

private:
    void declare_options(PxOptionTable& table) override {
        HomeProgram::declare_options(table);
        table.flag("--open-roms", open_roms_);
        table.text("--basic", basic_);
        table.text("--kernal", kernal_);
        // Another name for the KERNAL option: both fill the same path.
        table.text("--rom", kernal_);
        table.text("--chargen", chargen_);
    }

    bool set_up(XPieceC64& widget) override {
        if (std::string err; open_roms_ && !load_open_roms(widget.machine, err)) {
            px_report("--open-roms: " + err);
            return false;
        }
        // User files come after the open ROMs so that they replace them: --open-roms with --basic
        // keeps the open KERNAL and character ROM.
        load_user_rom(widget.machine, "basic", basic_);
        load_user_rom(widget.machine, "kernal", kernal_);
        load_user_rom(widget.machine, "chargen", chargen_);
        return true;
    }

    void load_test_pattern(XPieceC64& widget, const std::string& name) override {
        c64disp::load_test_pattern(widget.machine, name);
    }

    void print_screen(const XPieceC64& widget) override {
        const c64::Machine& m = widget.machine;
        std::printf("pc=%04x status=%s roms=%s\n", m.cpu.pc, m.status.c_str(),
                    m.rom_info().c_str());
        print_rows(m.text_screen());
    }

    bool open_roms_ = false;
    std::string basic_, kernal_, chargen_;
};

}  // namespace

int main(int argc, char** argv) { return C64Program().run(argc, argv); }
