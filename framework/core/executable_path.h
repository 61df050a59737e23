// SPDX-License-Identifier: MIT
#pragma once

#include <string>

// Full path of the running executable (the job of GetModuleFileNameW with no module
// handle). Empty when the platform cannot tell.
std::wstring GetExecutablePath();
