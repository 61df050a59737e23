// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <string>

// The Levenshtein distance: the fewest insertions, deletions and substitutions of one
// character that make a into b. What "did you mean" ranks its candidates by.
std::size_t EditDistance(const std::wstring& a, const std::wstring& b);
