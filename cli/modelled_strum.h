// SPDX-License-Identifier: MIT
#pragma once

#include "plucked_strum.h"
#include "plucked_voice.h"

#include <chrono>
#include <string>
#include <vector>

class CChord;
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

// The chord's strum on a modelled instrument: the window's order and gaps, each string
// at the pitch it sounds on the real instrument as tuned, above its capo.
std::vector<SPluck> ModelledPlucks(const CChord& chord, const theory::SInstrument& instrument,
                                   std::chrono::milliseconds gap);

// The strum at kModelledFileRate, until it has rung out.
std::vector<float> RenderModelledStrum(const SPluckedVoice& voice, const CChord& chord,
                                       const theory::SInstrument& instrument, std::chrono::milliseconds gap);

// Why the voice cannot sound the instrument, or empty: the pocket voice is the window's
// own, the six-string guitar in standard tuning without a capo.
std::string VoiceProblem(const std::string& strVoice, const theory::SInstrument& instrument);
