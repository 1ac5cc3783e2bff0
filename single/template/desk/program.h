// The main program of the seven second-generation widgets:
//
//     int main(int argc, char** argv) { return gen2::run<XPiecePet4032>(argc, argv); }
#pragma once

#include "single/shell/options.h"
#include "single/template/desk/widget.h"

namespace gen2 {

class Program : Pinned {
public:
    Program(const Profile& profile, const Look& look) : profile_(profile), look_(look) {}

    /// Takes the options and opens the window. Gives the exit status if the run ends here.
    std::optional<int> start(int argc, char** argv);
    PxWindow& window() { return *window_; }
    /// Sets the machine up as the options say and runs it. Gives the exit status.
    int run(Widget& widget);

private:
    struct RomRequest {
        std::string slot, path;
    };
    struct WrapRequest {
        std::string input, output;
    };

    PxOptionTable option_table();
    bool scripted() const { return options_.print_screen || !options_.shot.empty(); }
    int wrap_vdk(const WrapRequest& request) const;

    const Profile& profile_;
    const Look& look_;

    single::Options options_;
    std::vector<RomRequest> roms_;
    std::optional<WrapRequest> wrap_;
    int mode_ = -1;
    bool display_test_ = false;

    std::unique_ptr<PxWindow> window_;
};

template <class Piece>
int run(int argc, char** argv) {
    Program program(Piece::kProfile, Piece::kLook);
    if (const auto status = program.start(argc, argv)) return *status;
    Piece widget(program.window());
    return program.run(widget);
}

}  // namespace gen2
