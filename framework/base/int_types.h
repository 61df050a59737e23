// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>

// The integer types that the audio, drawing and window interfaces are declared in, with
// the widths they have on Windows: LONG and DWORD stay 32 bits wide on a 64-bit system,
// where long is not.
using BYTE = std::uint8_t;
using WORD = std::uint16_t;
using DWORD = std::uint32_t;
using LONG = std::int32_t;
using UINT = unsigned int;
using DWORD_PTR = std::uintptr_t;
