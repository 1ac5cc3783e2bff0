// The first generation's main. A machine's own program adds its options, its firmware, its script
// and its screen dump:
//
//     int main(int argc, char** argv) { return VaxProgram().run(argc, argv); }
#pragma once

#include "single/kit/widget.h"
#include "single/shell/shell.h"

namespace kit {

struct Identity {
    const char* name;
    const char* version;
    const char* title;
    bool lone_print_screen = false;  ///< --print-screen without --shot is a run of its own
};

template <std::derived_from<Widget> W>
class Program {
public:
    /// Gives the exit status.
    int run(int argc, char** argv) {
        PxOptionTable table;
        options_.declare(table);
        declare_options(table);
        const PxProgram program{identity_.name, identity_.version, PxFamily::single_source};
        if (const auto status = px_start(program, table, argc, argv)) return *status;
        if (!check_options()) return px_exit_bad_input;

        const bool scripted = !options_.shot.empty();
        const bool interactive =
            !scripted && !(options_.print_screen && identity_.lone_print_screen);
        const auto window = PxWindow::open({.family = program.family,
                                            .machine = identity_.title,
                                            .width = options_.width,
                                            .height = options_.height,
                                            .needs_user = interactive,
                                            .no_display_message = "no X display"});
        if (!window) return px_exit_failure;

        W widget(*window);
        single::Shell shell(*window, widget);
        if (!set_up(widget)) return px_exit_bad_input;
        shell.start(options_, options_.power || scripted);
        after_start(widget);
        shell.redraw();
        if (interactive) return shell.run_interactive();

        scripted ? run_script(shell, widget) : shell.run_frames(options_.frames);
        if (options_.print_screen) print_screen(widget);
        return scripted ? shell.take_picture(options_.shot) : px_exit_ok;
    }

protected:
    explicit Program(const Identity& identity) : identity_(identity) {}
    ~Program() = default;

    virtual void declare_options(PxOptionTable& table) = 0;
    /// Before there is a window. False, after a message, ends the program with status 2.
    virtual bool check_options() { return true; }
    /// Firmware and the widget's own settings. False as for `check_options`.
    virtual bool set_up(W& widget) = 0;
    /// The medium is in, and the machine is on if it was asked to be.
    virtual void after_start(W&) {}
    /// The frames and keys of a --shot run.
    virtual void run_script(single::Shell& shell, W& widget) = 0;
    virtual void print_screen(const W& widget) = 0;

    single::Options options_;

private:
    Identity identity_;
};

}  // namespace kit
