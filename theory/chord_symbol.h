// SPDX-License-Identifier: MIT
#pragma once

#include "chord_type_table.h"
#include "note_names.h"

#include <string>
#include <string_view>

// What a chord symbol says: "F#m7", "Am/G", "C6/9".
struct SChordSymbol
{
    std::wstring m_strRoot;
    int m_nRootClass = -1; // pitch class, 0 = C
    const SChordType* m_pType = nullptr;
    std::wstring m_strBass; // empty unless a slash chord
    int m_nBassClass = -1;
};

namespace theory
{

// Splits a chord symbol as the chord book spells it into its root, a suffix of the table
// and an optional "/bass". The suffix is the longest that leaves nothing or a slash and
// a note: 6/9 holds a slash, so C6/9 is a 6/9 chord, C6/9/E one over E and C6/D a 6 over
// D. False when the table spells no such chord.
bool ParseChordSymbol(const CChordTypeTable& types, std::wstring_view strName, SChordSymbol& symbol);

// A chord type's suffix as the chord book writes it, from the common ways of typing one:
// "min7" and "-7" give "m7", "M7" and "Δ7" give "maj7", "sus" gives "sus4", "+" gives
// "aug", "°" gives "dim", "ø" gives "m7b5", "7+5" and "7-5" give "7#5" and "7b5", "2"
// gives "sus2", "add2" "add9", "69" "6/9"; blanks and parentheses are dropped, and a
// slash bass ("maj7/E") is kept as typed.
std::wstring NormalizeChordType(const std::wstring& strType);

// A pitch class spelled within a chord: as the tone of the type it is (the third of E
// major is G#), else as the usual interval above the root (the Bb of C/Bb). The bass of
// B/D# is D#, not Eb.
SNoteName SpellInChord(int nPitchClass, const SNoteName& root, const SChordType& type);

} // namespace theory
