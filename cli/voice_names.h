// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <vector>

namespace theory
{
struct SInstrument;
}

// The voices strum and play take: the pocket voice, the window's own (the default), and
// the modelled ones, which a file holds as 16-bit samples at kModelledFileRate.
inline constexpr const char* kPocketVoice = "pocket";
inline constexpr int kModelledFileRate = 48000;

// The names --voice takes, kPocketVoice first.
std::vector<std::string> VoiceNames();

// Why the voice cannot sound the instrument, or empty: the pocket voice is the window's
// own, six strings tuned and capoed as the window tunes them.
std::string VoiceProblem(const std::string& strVoice, const theory::SInstrument& instrument);
