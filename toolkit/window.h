// A program's one window, from opening the display to closing it.
#pragma once

#include <memory>

#include "base/hook.h"
#include "toolkit/program.h"
#include "toolkit/style.h"
#include "toolkit/surface.h"

struct PxWindowRequest {
    PxFamily family;
    std::string machine;  ///< the title, less the product's name
    int width, height;
    bool needs_user;  ///< the run would not end by itself, so an off-screen window will not do
    const char* no_display_message;
};

class PxWindow : Pinned {
public:
    /// A mapped window with the "default" style selected. Null after reporting why not; the
    /// program then ends with `px_exit_failure`.
    static std::unique_ptr<PxWindow> open(const PxWindowRequest& request);
    ~PxWindow();

    /// Takes the next queued event, if any, and notes a new size or a request to close.
    bool poll(XEvent& event);
    /// For long stretches of emulation: notes a request to close and leaves all input queued.
    bool interrupted();

    /// Writes the PNG if --screenshot asked for one. Gives the program's exit status.
    int write_screenshot() const;

    PxSurface surface;
    SStyle_Manager styles;
    int width, height;
    bool close_requested = false;  ///< by the close box, a signal or a lost desktop

private:
    PxWindow(const PxSurface& target, const PxWindowRequest& request);
    void request_fullscreen() const;
    bool is_close_request(const XEvent& event) const;

    Atom wm_delete_window_;
};
