// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <vector>

#include "chord_type_table.h"

// One voicing found on the fretboard, by string slot (0 = high E): the fret of the
// neck (-1 muted, 0 open) and the diagram position it is drawn at.
struct SVoicing
{
    int m_nNeck[6] = {};
    int m_nPosition = 0;
    int m_nScore = 0; // lower is what a player would rather reach for
};

// Writes the chord book: for every root and chord type of the spelling table, the
// best playable voicings at different places on the neck, searched fret by fret.
class CChordbookGenerator
{
public:
    explicit CChordbookGenerator(const CChordTypeTable& table);

    // The voicings of one root (0 = C) and type, from the nut upwards.
    std::vector<SVoicing> FindVoicings(int nRootClass, const SChordType& type) const;
    // The chord book's whole text.
    std::string Generate() const;
    // Writes Generate() to a file; false with ErrorStr() set when it cannot.
    bool WriteFile(const std::string& strPath);
    const std::wstring& ErrorStr() const { return m_strError; }

private:
    const CChordTypeTable& m_table;
    std::wstring m_strError;
};
