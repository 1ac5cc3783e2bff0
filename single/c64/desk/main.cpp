#include "base/text.h"
#include "single/c64/desk/desk.h"
#include "single/c64/video.h"

namespace {

constexpr kit::Identity kIdentity{.name = "deskpiece-c64",
                                  .version = "0.2.3",
                                  .title = "Commodore 64",
                                  .lone_print_screen = true};

constexpr const char* kOpenRomDirectories[] = {
    "rom/open-roms",
    "/usr/share/deskpiece-c64/rom/open-roms",
    "../share/deskpiece-c64/rom/open-roms",
};

bool load_open_roms(c64::Machine& machine, std::string& err) {
    return std::ranges::any_of(kOpenRomDirectories, [&](const std::string& directory) {
        return machine.load_rom_file("basic", directory + "/basic_generic.rom", err) &&
               machine.load_rom_file("kernal", directory + "/kernal_generic.rom", err) &&
               machine.load_rom_file("chargen", directory + "/chargen_openroms.rom", err);
    });
}

void load_user_rom(c64::Machine& machine, const std::string& slot, const std::string& path) {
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
        table.text("--rom", kernal_);
        table.text("--chargen", chargen_);
    }

    bool set_up(XPieceC64& widget) override {
        if (std::string err; open_roms_ && !load_open_roms(widget.machine, err)) {
            px_report("--open-roms: " + err);
            return false;
        }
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
