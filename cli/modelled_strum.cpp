// SPDX-License-Identifier: MIT
#include "modelled_strum.h"

#include "chord.h"
#include "instrument.h"
#include "plucked_instrument.h"
#include "strum.h"

#include <algorithm>
#include <iterator>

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
