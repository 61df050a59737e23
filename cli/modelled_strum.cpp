// SPDX-License-Identifier: MIT
#include "modelled_strum.h"

#include "chord.h"
#include "instrument.h"
#include "plucked_instrument.h"
#include "strum.h"

#include <algorithm>
#include <iterator>

std::vector<std::string> VoiceNames()
{
    std::vector<std::string> names{kPocketVoice};
    std::transform(std::begin(kPluckedVoices), std::end(kPluckedVoices), std::back_inserter(names),
                   [](const SPluckedVoice& voice) { return std::string(voice.m_pszName); });
    return names;
}

std::vector<SPluck> ModelledPlucks(const CChord& chord, std::chrono::milliseconds gap)
{
    const theory::SInstrument& guitar = theory::StandardGuitar();
    unsigned nMask = 0;
    for (int nSlot = 0; nSlot < CChord::kStringCount; ++nSlot)
        if (ChordStringPitch(chord, nSlot, guitar) >= 0)
            nMask |= 1u << nSlot;
    std::vector<SPluck> plucks;
    for (const CStrumStep& step : StrumSchedule(nMask, gap))
        plucks.push_back({CChord::kStringCount - 1 - step.nSlot,
                          EqualTemperedFrequency(ChordStringPitch(chord, step.nSlot, guitar)),
                          std::chrono::duration<double>(step.offset).count()});
    return plucks;
}

std::vector<float> RenderModelledStrum(const SPluckedVoice& voice, const CChord& chord, std::chrono::milliseconds gap)
{
    return CPluckedStrum(voice, kModelledFileRate, CChord::kStringCount, ModelledPlucks(chord, gap)).RenderAll();
}
