// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>

// The strings a stylus move from x nLastX to (x, y) crosses, as a highlight mask (bit
// 1 << slot), for a diagram whose origin is (nLeft, nTop). A move counts only when y
// lies strictly inside the strings' band; a move that ends on a string does not cross
// it, the next move off it does, either way. A left-handed board's strings lie mirrored.
unsigned StylusCrossings(std::int32_t nLeft, std::int32_t nTop, std::int32_t nLastX, std::int32_t x, std::int32_t y,
                         bool bLeftHanded = false);
