/*
 * Backs each process handle with a heap record of the pid, the exit code once waitpid has
 * delivered it, and the code asked for in a kill; OpenProcess creates the record and CloseHandle
 * frees it.
 */
#include <sys/wait.h>

#include <csignal>
#include <optional>

#include "platform/posix/kernel.h"

namespace {

struct Process {
    pid_t pid;
    std::optional<DWORD> exit_code = {};    ///< once reaped, when the pid may be another's
    std::optional<DWORD> forced_code = {};  ///< what TerminateProcess asked for
};

}  // namespace

HANDLE OpenProcess(DWORD, BOOL, DWORD id) {
    // To kill(), zero and the negative numbers are whole groups of processes.
    const auto pid = static_cast<pid_t>(id);
    return pid > 0 && kill(pid, 0) == 0 ? new Process{pid} : nullptr;
}

BOOL GetExitCodeProcess(HANDLE handle, DWORD* code) {
    if (!handle) return false;
    Process& process = *static_cast<Process*>(handle);
    if (!process.exit_code) {
        int status = 0;
        // waitpid delivers a status only once, hence the stored copy. It fails for a process that
        // is not a child, and kill() with signal 0 then tells whether that pid still exists.
        const pid_t reaped = waitpid(process.pid, &status, WNOHANG);
        if (reaped < 0 && kill(process.pid, 0) != 0) return false;
        if (reaped > 0) {
            // A normal exit keeps its own code even after TerminateProcess. Death by signal 11
            // with no forced code gives 139.
            process.exit_code = WIFEXITED(status)
                                    ? WEXITSTATUS(status)
                                    : process.forced_code.value_or(128 + WTERMSIG(status));
        }
    }
    *code = process.exit_code.value_or(STILL_ACTIVE);
    return true;
}

BOOL TerminateProcess(HANDLE handle, UINT code) {
    auto* process = static_cast<Process*>(handle);
    if (!process || process->exit_code || kill(process->pid, SIGKILL) != 0) return false;
    process->forced_code = code;
    return true;
}

BOOL CloseHandle(HANDLE handle) {
    // Frees the record only; the process is neither signalled nor waited for.
    delete static_cast<Process*>(handle);
    return handle != nullptr;
}
