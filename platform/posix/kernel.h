// The clock, text conversion and processes.
#pragma once

#include "platform/posix/types.h"

/// Milliseconds from some moment in the past.
DWORD GetTickCount();

inline HINSTANCE GetModuleHandleW(const wchar_t*) { return nullptr; }

// The only code page is UTF-8, and lengths are always given. Both calls return the length of what
// they wrote, or 0 for an invalid text or too little room.

inline constexpr UINT CP_UTF8 = 65001;
inline constexpr DWORD MB_ERR_INVALID_CHARS = 0x8;

int MultiByteToWideChar(UINT code_page, DWORD flags, const char* text, int length, wchar_t* wide,
                        int room);
int WideCharToMultiByte(UINT code_page, DWORD flags, const wchar_t* wide, int length, char* text,
                        int room, const char* substitute, BOOL* substituted);

// Only a child's exit code can be read. One that a signal ended has 128 plus the signal's number.

inline constexpr DWORD PROCESS_TERMINATE = 0x1, PROCESS_QUERY_INFORMATION = 0x400;
inline constexpr DWORD STILL_ACTIVE = 259;

HANDLE OpenProcess(DWORD access, BOOL inherit, DWORD pid);
BOOL GetExitCodeProcess(HANDLE process, DWORD* code);
BOOL TerminateProcess(HANDLE process, UINT code);
BOOL CloseHandle(HANDLE process);
