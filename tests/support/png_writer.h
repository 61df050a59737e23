// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Writes 8-bit RGB pixels, row by row from the top, as a PNG file (stored, not
// compressed: screenshots of a small window stay small enough). False when the file
// cannot be written or the sizes do not match.
bool WritePng(const std::string& strPath, int nWidth, int nHeight,
              const std::vector<std::uint8_t>& rgb);
