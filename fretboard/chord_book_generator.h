// SPDX-License-Identifier: MIT
#pragma once

#include <optional>
#include <set>
#include <string>
#include <vector>

#include "chord.h"
#include "chord_shape_table.h"
#include "chord_type_table.h"
#include "hand_model.h"
#include "instrument.h"

// One voicing found on the fretboard, by string slot (0 = the highest-lying string): the
// fret of the neck (-1 muted, 0 open; above a capo, counted from it) and the diagram
// position it is drawn at.
struct SVoicing
{
    CNeckShape m_neck;
    int m_nPosition = 0;
    int m_nScore = 0; // lower is what a player would rather reach for
};

// Writes the chord book of an instrument as tuned: for every root and chord type of the
// spelling table, and every slash chord of the shape table, the curated first, then up
// the neck its open alternates, the type's other standard forms and the best remaining
// playable voicings, each named so that no two entries of a root share a name. The shape
// table is the instrument's, written for its usual tuning; above a capo or tuned down as
// a whole each shape plays the chord it sounds there, and on another tuning the table
// lends the shapes that still spell their chords. A tuning's own table, where it has
// one, opens the chords its players learn in it before the instrument's table does.
class CChordBookGenerator
{
public:
    CChordBookGenerator(const CChordTypeTable& table, const CChordShapeTable& shapes,
                        const theory::SInstrument& instrument = theory::StandardGuitar(),
                        const CChordShapeTable* pTuningShapes = nullptr);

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
    const CChordShapeTable* m_pTuningShapes; // firsts written for this tuning, or null
    theory::SInstrument m_instrument;
    SHandModel m_hand;
    // Semitones that the table's shapes sound higher here, where the whole tuning is
    // the table's moved by a capo or tuned down; empty where it is tuned otherwise.
    std::optional<int> m_nTableShift;
    std::wstring m_strError;
};
