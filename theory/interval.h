// SPDX-License-Identifier: MIT
#pragma once

#include "note_names.h"

#include <optional>
#include <string>
#include <string_view>

namespace theory
{

// An interval above a root as players name it: a degree of the major scale, raised or
// lowered ("b3", "5", "#11", "bb7"). The degree gives a note's letter, the semitones its
// accidentals.
struct SInterval
{
    int m_nDegree = 1;    // 1 the root itself, 3 a third, 9 a ninth
    int m_nSemitones = 0; // above the root, an octave or more for degrees from 8 up

    bool operator==(const SInterval&) const = default;
};

// Reads an interval's name: optional b, bb, # or ##, then a degree from 1 up.
std::optional<SInterval> ParseInterval(std::wstring_view strName);
std::wstring IntervalName(const SInterval& interval);

// How a distance of 0 to 11 semitones above a root is read when nothing else says:
// 1 b2 2 b3 3 4 #4 5 b6 6 b7 7.
SInterval UsualInterval(int nSemitones);

// The note an interval above a root names: its letter is the degree's (the third of E
// is a G) and its accidentals bring it to the semitones (G#).
SNoteName SpellAbove(const SNoteName& root, const SInterval& interval);

// A pitch class spelled in a key: as the usual interval above the tonic, so that the key
// of F has Bb, not A#, and E has G#, not Ab.
SNoteName SpellInKey(int nPitchClass, const SNoteName& tonic);

} // namespace theory
