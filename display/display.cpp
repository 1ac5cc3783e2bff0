// Opening and closing the display, its screen, and atoms.
#include <cstring>
#include <map>

#include "display/events.h"
#include "display/fonts.h"
#include "display/gc.h"
#include "platform/desktop.h"

using namespace pxx;

namespace {

constexpr Visual kVisual = {
    .visualid = 33,
    .c_class = TrueColor,
    .red_mask = 0xFF0000,
    .green_mask = 0x00FF00,
    .blue_mask = 0x0000FF,
    .bits_per_rgb = 8,
    .map_entries = 256,
};

std::map<std::string, Atom, std::less<>> g_atoms;
std::map<Atom, std::string> g_atom_names;
Atom g_next_atom = 100;

void register_window_class() {
    WNDCLASSW window_class{};
    window_class.style = CS_HREDRAW | CS_VREDRAW;
    window_class.lpfnWndProc = wnd_proc;
    window_class.hInstance = GetModuleHandleW(nullptr);
    window_class.hCursor = LoadCursor(nullptr, IDC_ARROW);
    window_class.lpszClassName = kWindowClass;
    RegisterClassW(&window_class);
}

}  // namespace

const std::wstring& pxx::widen(std::string_view text) {
    static std::wstring wide;
    const int length = static_cast<int>(text.size());
    wide.resize(length);  // no character takes more units than bytes
    wide.resize(MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, text.data(), length, wide.data(),
                                    length));
    return wide;
}

Display* XOpenDisplay(const char*) {
    const Lock lock(g_mu);
    if (g_display) return g_display.get();
    if (!platform::open_desktop()) return nullptr;
    platform::catch_quit_requests();
    g_display = std::make_unique<Display>(Display{.visual = kVisual});

    auto root = std::make_unique<DrawableImpl>();
    root->is_root = true;
    root->make_dib(GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN));
    add_drawable(std::move(root));

    static std::once_flag registered;
    std::call_once(registered, register_window_class);
    g_display->default_gc = XCreateGC(g_display.get(), kRoot, 0, nullptr);
    return g_display.get();
}

int XCloseDisplay(Display* display) {
    const Lock lock(g_mu);
    if (!g_display) return 0;
    for (Window window = 1; window <= g_drawables.size(); ++window) XDestroyWindow(display, window);
    g_drawables.clear();
    free_fonts();
    free_gcs();
    discard_events();
    g_display.reset();
    platform::close_desktop();
    return 0;
}

int XFlush(Display* display) {
    const Lock lock(g_mu);
    XNextRequest(display);
    for (const auto& drawable : g_drawables) present(*drawable);
    GdiFlush();
    return 0;
}

u32 XNextRequest(Display* display) {
    const Lock lock(g_mu);
    return display ? ++display->request_count : 0;
}

void XLockDisplay(Display*) { g_mu.lock(); }
void XUnlockDisplay(Display*) { g_mu.unlock(); }

int PXXDefaultScreen(Display*) { return 0; }
Window PXXRootWindow(Display*, int) { return kRoot; }
u32 PXXBlackPixel(Display*, int) { return 0; }
u32 PXXWhitePixel(Display*, int) { return 0xFFFFFF; }
int PXXDefaultDepth(Display*, int) { return kDepth; }
Visual* PXXDefaultVisual(Display* display, int) { return display ? &display->visual : nullptr; }
GC PXXDefaultGC(Display* display, int) { return display ? display->default_gc : nullptr; }
Colormap PXXDefaultColormap(Display*, int) { return kColormap; }
int PXXDisplayWidth(Display*, int) { return GetSystemMetrics(SM_CXSCREEN); }
int PXXDisplayHeight(Display*, int) { return GetSystemMetrics(SM_CYSCREEN); }
Bool PXXHasDesktop(Display*) { return platform::has_desktop(); }
void PXXCatchQuitRequests() { platform::catch_quit_requests(); }

Atom XInternAtom(Display*, const char* name, Bool only_if_exists) {
    const Lock lock(g_mu);
    if (const auto known = g_atoms.find(name); known != g_atoms.end()) return known->second;
    if (only_if_exists) return None;
    g_atoms[name] = g_next_atom;
    g_atom_names[g_next_atom] = name;
    return g_next_atom++;
}

char* XGetAtomName(Display*, Atom atom) {
    const Lock lock(g_mu);
    const auto known = g_atom_names.find(atom);
    return known == g_atom_names.end() ? nullptr : strdup(known->second.c_str());
}
