// SPDX-License-Identifier: MIT
#pragma once

#include <string>

// Full path of the running executable as the system's own bytes, to open files by.
// Empty when the platform cannot tell.
std::string GetExecutableNativePath();

// The same path as wide text (the job of GetModuleFileNameW with no module handle),
// for display: bytes that are not UTF-8 do not survive the way back.
std::wstring GetExecutablePath();
