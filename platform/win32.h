// The Win32 calls that the display layer is written against: the system's own on Windows, and
// elsewhere a small stand-in that supplies just those calls.
#pragma once

#ifdef _WIN32
#define WIN32_LEAN_AND_MEAN
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#else
#include "platform/posix/gdi.h"
#include "platform/posix/kernel.h"
#include "platform/posix/user.h"
#endif
