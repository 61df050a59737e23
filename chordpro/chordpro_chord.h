// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// One ChordPro chord definition: {define: NAME base-fret N frets a b c d e f [fingers
// a b c d e f]}. The frets
// run from the low E string and count from the base-fret, whose row is fret 1; 0 is an
// open string and -1 a muted one.
struct SChordProChord
{
    // The highest base-fret a definition may give.
    static constexpr std::int32_t kMaxBaseFret = 24;

    // The instrument the definition is for, as ChordPro selects one ({define-ukulele:
    // ...}); empty for a definition every reader takes, the guitar's.
    std::wstring m_strInstrument;
    std::wstring m_strName;
    std::int32_t m_nBaseFret = 1;
    std::vector<std::int32_t> m_frets;
    // fingers a b c d e f: the finger on each string in the frets' order, 1 index to 4
    // little, 0 where none; empty when the definition gives none or gives some that do not
    // fit its frets.
    std::vector<std::int32_t> m_fingers;
    // display "TEXT": the name the chord is shown under, when it is not m_strName.
    std::wstring m_strDisplay;
};
