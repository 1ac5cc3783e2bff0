/*
 * Runs the Apple IIe desk piece as a program. Options are gathered in private fields, which
 * set_up() copies to the widget and its machine before it looks for a ROM.
 */
#include "single/apple2e/desk/desk.h"
#include "single/apple2e/video.h"

namespace {

constexpr kit::Identity kIdentity{
    .name = "deskpiece-apple-iie", .version = "0.2.3", .title = "Apple IIe"};

constexpr const char* kFreeRoms[] = {
    "free-rom/appleiie-free-rom.bin",
    "/usr/share/deskpiece-apple-iie/free-rom/appleiie-free-rom.bin",
};

class AppleIIeProgram final : public kit::HomeProgram<XPieceAppleIIe> {
public:
    AppleIIeProgram() : HomeProgram(kIdentity) { options_.frames = 30; }

private:
    void declare_options(PxOptionTable& table) override {
        HomeProgram::declare_options(table);
        table.text("--rom", rom_);
        table.flag("--laser128", laser128_);
        // Giving the flag stores false, because the field stands for colour.
        table.flag("--dhgr-mono", dhgr_colour_, false);
    }

    bool set_up(XPieceAppleIIe& widget) override {
        widget.dhgr_colour = dhgr_colour_;
        widget.machine.laser128 = laser128_;
        std::string err;
        if (!rom_.empty()) {
            // A failed load is reported but does not stop the program: rom_loaded stays false, so
            // power_on() uses the demo. The free ROMs are not tried instead, even with --laser128.
            if (!widget.machine.load_rom_file(rom_, err)) px_report("ROM: " + err);
        } else if (laser128_) {
            // The first file that loads ends the search, and failures are not reported.
            for (const char* path : kFreeRoms) {
                if (widget.machine.load_rom_file(path, err)) break;
            }
        }
        return true;
    }

    void load_test_pattern(XPieceAppleIIe& widget, const std::string& name) override {
        a2disp::load_test_pattern(widget.machine, name);
    }

    void print_screen(const XPieceAppleIIe& widget) override {
        const appleiie::Machine& m = widget.machine;
        std::printf("pc=%04x status=%s rom=%s\n", m.cpu.pc, m.status.c_str(), m.rom_name.c_str());
        print_rows(m.text_screen());
    }

    std::string rom_;
    bool laser128_ = false;
    bool dhgr_colour_ = true;
};

}  // namespace

int main(int argc, char** argv) { return AppleIIeProgram().run(argc, argv); }
