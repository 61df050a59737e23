// SPDX-License-Identifier: MIT
#pragma once

#include "plucked_strum.h"
#include "plucked_voice.h"
#include "voice_names.h"

#include <chrono>
#include <string>
#include <vector>

class CChord;
namespace theory
{
struct SInstrument;
}

// The chord's strum on a modelled instrument: the window's order and gaps, each string
// at the pitch it sounds on the real instrument as tuned, above its capo.
std::vector<SPluck> ModelledPlucks(const CChord& chord, const theory::SInstrument& instrument,
                                   std::chrono::milliseconds gap);

// The strum at kModelledFileRate, until it has rung out.
std::vector<float> RenderModelledStrum(const SPluckedVoice& voice, const CChord& chord,
                                       const theory::SInstrument& instrument, std::chrono::milliseconds gap);
