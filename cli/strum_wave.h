// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <vector>

class CChord;
namespace theory
{
struct SInstrument;
}

// The strum of a chord on a six-string instrument as the output device sounds it, as the
// window tunes its string voices: their samples,
// slot 5 first, each sounding string nGapMs after the one before (muted strings take
// no time), mixed by the device's rule, until the last string has rung out.
inline constexpr int kMaxGapMs = 10000;

// Sounding string k (from 0) starts at sample k * nGapMs * rate / 1000, rounded down.
std::vector<std::uint8_t> MixStrum(const CChord& chord, const theory::SInstrument& instrument, int nGapMs);

