/*
 * Runs the VAX desk as a program, supplying the options, set-up, scripted typing and text output
 * that the kit's Program calls for. Option texts are held as strings, checked and converted by
 * check_options(), and handed to the widget in set_up(), which therefore relies on the check
 * having run.
 */
#include <cstdio>

#include "single/kit/program.h"
#include "single/vax/desk/desk.h"

namespace vax {
namespace {

constexpr kit::Identity kIdentity{
    .name = "deskpiece-vax",
    .version = "0.2.2",
    .title = "VAX (MicroVAX / VAXstation)",
};

class Program final : public kit::Program<XPieceVax> {
public:
    Program() : kit::Program<XPieceVax>(kIdentity) {}

private:
    void declare_options(PxOptionTable& table) override {
        table.text("--rom", rom_);
        table.text("--display", display_name_);
        table.text("--phosphor", phosphor_name_);
    }

    bool check_options() override {
        if (!vtdisplay::parse_mode(display_name_, display_mode_)) {
            px_report("bad --display " + display_name_);
            return false;
        }
        if (!parse_phosphor(phosphor_name_, phosphor_)) {
            px_report("bad --phosphor " + phosphor_name_);
            return false;
        }
        return true;
    }

    bool set_up(XPieceVax& widget) override {
        widget.display_mode = display_mode_;
        widget.phosphor = phosphor_;
        // A ROM that fails to load is reported but does not stop the program, unlike a bad option
        // name. Without --rom nothing is loaded.
        if (std::string err; !rom_.empty() && !widget.machine.load_firmware_file(rom_, err)) {
            px_report("ROM: " + err);
        }
        return true;
    }

    /// The monitor answers at once, so no frames follow the keys.
    void run_script(single::Shell& shell, XPieceVax& widget) override {
        // Lets the machine run for 30 frames before the first key arrives.
        shell.run_frames(30);
        for (const char ch : options_.type) widget.type(ch);
    }

    void print_screen(const XPieceVax& widget) override {
        for (const std::string& row : widget.machine.text_screen()) std::puts(row.c_str());
    }

    // The default names pass through the same check as the user's, so they must be ones the
    // parsers know.
    std::string rom_, display_name_ = "live", phosphor_name_ = "amber";
    vtdisplay::Mode display_mode_{};
    Phosphor phosphor_{};
};

}  // namespace
}  // namespace vax

int main(int argc, char** argv) { return vax::Program().run(argc, argv); }
