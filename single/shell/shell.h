// The runs that a single-source program is made of, once it has its window and its widget.
//
//     Shell shell(*window, widget);
//     shell.start(options, options.power || scripted);
//     shell.redraw();
//     if (!scripted) return shell.run_interactive();
//     shell.run_frames(options.frames);
//     return shell.take_picture(options.shot);
#pragma once

#include "single/shell/options.h"
#include "single/shell/widget.h"
#include "single/shell/xdnd.h"

namespace single {

/// What follows the --frames frames of a scripted run.
struct ScriptPhases {
    int most_while_typing;
    int settling;
};

class Shell {
public:
    Shell(PxWindow& window, Widget& widget);

    /// Inserts --media, reporting a refusal, sets speed and scanlines, and may switch on.
    void start(const Options& options, bool power_on);
    void redraw();

    /// Nothing is drawn meanwhile. A signal or the close box cuts this and all later runs short.
    void run_frames(int count);
    /// `frames` frames, more while the machine's `key_queue` holds keys, then time to settle.
    void run_script(int frames, const std::string& key_queue, ScriptPhases phases);
    /// Writes the window as the PNG that --screenshot asked for, or else as a PPM file at `shot`.
    /// Gives the program's exit status.
    int take_picture(const std::string& shot);

    /// Until the close box, a signal, or Escape or "q" while the machine is off. Gives the
    /// program's exit status.
    int run_interactive();

private:
    void run_frame();
    /// True when the picture must be drawn again.
    bool handle(const XEvent& event);
    bool handle_key(const XKeyEvent& event);
    int write_ppm(const std::string& path) const;

    PxWindow& window_;
    Widget& widget_;
    Xdnd xdnd_;
    bool resized_ = false;  ///< since the last picture
};

}  // namespace single
