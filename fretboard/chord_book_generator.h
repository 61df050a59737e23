// SPDX-License-Identifier: MIT
#pragma once

#include <set>
#include <string>
#include <vector>

#include "chord.h"
#include "chord_shape_table.h"
#include "chord_type_table.h"

// One voicing found on the fretboard, by string slot (0 = high E): the fret of the
// neck (-1 muted, 0 open) and the diagram position it is drawn at.
struct SVoicing
{
    int m_nNeck[CChord::kStringCount] = {};
    int m_nPosition = 0;
    int m_nScore = 0; // lower is what a player would rather reach for
};

// Writes the chord book: for every root and chord type of the spelling table, and every
// slash chord of the shape table, the curated first, then up the neck its open alternates,
// the type's other standard forms and the best remaining playable voicings, each named so
// that no two entries of a root share a name.
class CChordBookGenerator
{
public:
    CChordBookGenerator(const CChordTypeTable& table, const CChordShapeTable& shapes);

    // The voicings of one root (0 = C) and type, in the book's order, leaving out the
    // shapes that the root lists under another name already.
    std::vector<SVoicing> FindVoicings(int nRootClass, const SChordType& type,
                                       const std::set<CNeckShape>& taken = {}) const;
    // The voicings of a slash chord, in the book's order.
    std::vector<SVoicing> FindSlashVoicings(const SSlashChord& slash, const std::set<CNeckShape>& taken = {}) const;
    // The chord book's whole text.
    std::string Generate() const;
    // Writes Generate() to a file; false with ErrorStr() set when it cannot.
    bool WriteFile(const std::string& strPath);
    const std::wstring& ErrorStr() const { return m_strError; }

private:
    const CChordTypeTable& m_table;
    const CChordShapeTable& m_shapes;
    std::wstring m_strError;
};
