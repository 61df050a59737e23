// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <vector>

class CChord;

// The chord diagram in words, for a screen reader: its name is the chord's display name,
// its description the chord's strings from the lowest, each muted, open or at its fret
// of the neck ("C, 3rd fret: low E muted, A 3, D 5, G 5, B 5, high E 3"), then the
// strings drawn lit ("; sounding: A, D").
struct DiagramWords
{
    std::wstring strName;
    std::wstring strDescription;
};

// No chord: the bare board.
DiagramWords DiagramWordsFor(const CChord* pChord, unsigned nLitMask);
// The same for a board whose strings have other names, by slot (0 the highest-lying
// string), one for each string of the chord.
DiagramWords DiagramWordsFor(const CChord* pChord, unsigned nLitMask, const std::vector<std::wstring>& stringNames);
