// SPDX-License-Identifier: MIT
#pragma once

#include "plucked_string.h"

#include "chord.h"
#include "instrument.h"

#include <cstddef>
#include <vector>

// The strings of one modelled instrument mixed into one output: every string of the same
// voice, added and then softly limited so that a full strum never clips.
class CPluckedInstrument
{
public:
    CPluckedInstrument(const SPluckedVoice& voice, double dSampleRate, int nStrings);

    // Plucks string nString (0 is the lowest) to sound dFrequency Hz.
    void Pluck(int nString, double dFrequency);
    // Writes the next nCount samples of the mix, within -kCeiling to kCeiling.
    void Render(float* pOut, std::size_t nCount);
    bool IsSilent() const;

    // The mix passes unchanged up to kKnee and bends smoothly towards kCeiling
    // (-1.5 dBFS) above it.
    static constexpr float kKnee = 0.5f;
    static constexpr float kCeiling = 0.84f;
    static float SoftLimit(float fSample);

private:
    std::vector<CPluckedString> m_strings;
};

// The pitch, as a MIDI number, that the chord's string in nSlot sounds on the instrument
// (whose strings, low to high, lie on slots n-1 down to 0): its open pitch plus the fret
// counted from the nut, or above a capo from the capo. -1 for a muted string.
int ChordStringPitch(const CChord& chord, int nSlot, const theory::SInstrument& instrument);
