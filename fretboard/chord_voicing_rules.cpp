// SPDX-License-Identifier: MIT
#include "chord_voicing_rules.h"

#include <algorithm>

std::vector<int> SoundingPitches(const CNeckShape& shape, const theory::SInstrument& instrument)
{
    std::vector<int> pitches;
    // Muted slots (-1) add no pitch, so a fully muted shape gives an empty list.
    for (int nSlot = 0; nSlot < static_cast<int>(shape.size()); ++nSlot)
        if (shape[static_cast<std::size_t>(nSlot)] >= 0)
            pitches.push_back(instrument.OpenPitchOfSlot(nSlot) + shape[static_cast<std::size_t>(nSlot)]);
    std::sort(pitches.begin(), pitches.end());
    // std::unique drops only neighbouring equals, so the sort must come first. SamePitches relies
    // on both steps to compare the lists as sets.
    pitches.erase(std::unique(pitches.begin(), pitches.end()), pitches.end());
    return pitches;
}

bool SamePitches(const CNeckShape& a, const CNeckShape& b, const theory::SInstrument& instrument)
{
    return SoundingPitches(a, instrument) == SoundingPitches(b, instrument);
}

bool IsOctaveRepeat(const CNeckShape& upper, const CNeckShape& lower)
{
    // The loop indexes both shapes by the same slot, so their sizes must match.
    if (upper.size() != lower.size())
        return false;
    // Muted slots must pair with muted ones, and an open string (0) with fret 12.
    for (std::size_t nSlot = 0; nSlot < upper.size(); ++nSlot)
        if ((upper[nSlot] < 0) != (lower[nSlot] < 0) || (upper[nSlot] >= 0 && upper[nSlot] != lower[nSlot] + 12))
            return false;
    return true;
}

int ShapePosition(const CNeckShape& shape)
{
    int nMinFret = 0;
    bool bOpen = false;
    for (int nFret : shape)
    {
        if (nFret == 0)
            bOpen = true;
        else if (nFret > 0)
            nMinFret = nMinFret == 0 ? nFret : std::min(nMinFret, nFret);
    }
    // Frets 0, 7, 9 give 0 because of the open string; 3, 5, 5 give 3.
    return bOpen || nMinFret <= 1 ? 0 : nMinFret;
}
