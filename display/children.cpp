// Child processes, by process id.
#include <map>

#include "display/layer.h"

using namespace pxx;

namespace {

constexpr UINT kKilledStatus = 1;

std::map<int, HANDLE> g_children;

}  // namespace

void px_win32_register_child(int pid, void* handle) {
    const Lock lock(g_mu);
    // The handle belongs to the map from here on and is closed once the exit has been collected.
    g_children[pid] = handle;
}

// Returns 0 while the child runs, its pid once it has ended, and -1 for an unknown pid. The exit
// is reported once, as the entry then goes.
int px_win32_child_exited(int pid, int* status) {
    const Lock lock(g_mu);
    const auto child = g_children.find(pid);
    DWORD code = 0;
    if (child == g_children.end() || !GetExitCodeProcess(child->second, &code)) return -1;
    if (code == STILL_ACTIVE) return 0;
    if (status) *status = code & 0xFF;
    CloseHandle(child->second);
    g_children.erase(child);
    return pid;
}

int px_win32_kill_child(int pid) {
    const Lock lock(g_mu);
    if (const auto child = g_children.find(pid); child != g_children.end()) {
        // The entry stays, so that px_win32_child_exited can still collect the status.
        return TerminateProcess(child->second, kKilledStatus) ? 0 : -1;
    }
    const HANDLE process = OpenProcess(PROCESS_TERMINATE, false, pid);
    if (!process) return -1;
    const bool killed = TerminateProcess(process, kKilledStatus);
    CloseHandle(process);
    return killed ? 0 : -1;
}
