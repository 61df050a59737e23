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

std::vector<SPluck> ModelledPlucks(const CChord& chord, const theory::SInstrument& instrument,
                                   std::chrono::milliseconds gap)
{
    const int nStrings = chord.GetStringCount();
    unsigned nMask = 0;
    for (int nSlot = 0; nSlot < nStrings; ++nSlot)
        if (ChordStringPitch(chord, nSlot, instrument) >= 0)
            nMask |= 1u << nSlot;
    std::vector<SPluck> plucks;
    for (const CStrumStep& step : StrumSchedule(nMask, gap, nStrings))
        plucks.push_back({nStrings - 1 - step.nSlot, EqualTemperedFrequency(ChordStringPitch(chord, step.nSlot, instrument)),
                          std::chrono::duration<double>(step.offset).count()});
    return plucks;
}

std::vector<float> RenderModelledStrum(const SPluckedVoice& voice, const CChord& chord,
                                       const theory::SInstrument& instrument, std::chrono::milliseconds gap)
{
    return CPluckedStrum(voice, kModelledFileRate, chord.GetStringCount(), ModelledPlucks(chord, instrument, gap))
        .RenderAll();
}

std::string VoiceProblem(const std::string& strVoice, const theory::SInstrument& instrument)
{
    if (strVoice != kPocketVoice || (instrument.m_nCapo == 0 && instrument.m_openPitches ==
                                                                    theory::StandardGuitar().m_openPitches))
        return std::string();
    std::string strModelled;
    for (const SPluckedVoice& voice : kPluckedVoices)
        strModelled += std::string(strModelled.empty() ? "" : ", ") + voice.m_pszName;
    return "the pocket voice sounds the guitar in standard tuning without a capo only; give --voice with a modelled "
           "one (" + strModelled + ")";
}
