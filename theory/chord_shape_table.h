// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <vector>

#include "chord_symbol.h"
#include "chord_type_table.h"
#include "instrument.h"

// Frets of an instrument's neck by string slot (0 = the highest-lying string, the guitar's
// high E), as the chord book keeps them: -1 muted, 0 open. One per string.
using CNeckShape = std::vector<int>;

namespace theory
{
// Reads a shape written from the lowest string up ("x13331", "(10)(12)(12)(11)(10)(10)"),
// one fret for each of the instrument's nStringCount strings.
bool ParseNeckShape(const std::string& strShape, CNeckShape& shape, int nStringCount = kGuitarStringCount);
// The shape as a player writes it.
std::wstring NeckShapeText(const CNeckShape& shape);
} // namespace theory

// One slash chord of the book, with the voicing listed first.
struct SSlashChord
{
    std::wstring m_strName;
    SChordSymbol m_symbol;
    CNeckShape m_first{};
    std::vector<CNeckShape> m_alternates; // listed beside the first
};

// The hand-curated standard shapes of one instrument in its usual tuning
// (data/chord_shapes.txt for the guitar): the first voicing of each common chord, the
// movable standard forms of each type, and the slash chords.
class CChordShapeTable
{
public:
    explicit CChordShapeTable(const CChordTypeTable& types, int nStringCount = theory::kGuitarStringCount);

    // Reads the table from a file; false with ErrorStr() set when it cannot be read.
    bool LoadFile(const std::string& strPath);
    // Reads the table from its text.
    bool Parse(const std::string& strText);

    // The curated first of a root (pitch class) and type, or null.
    const CNeckShape* FindFirst(int nRootClass, const SChordType& type) const;
    // The open alternates of a root (pitch class) and type that songbooks print beside
    // its first, in the table's order.
    std::vector<CNeckShape> AlternatesOf(int nRootClass, const SChordType& type) const;
    // The standard forms of a type moved to a root, each once, between frets 1 and 12.
    std::vector<CNeckShape> FormsAt(int nRootClass, const SChordType& type) const;
    const std::vector<SSlashChord>& GetSlashChords() const { return m_slash; }
    // The slash chord of this name, or null.
    const SSlashChord* FindSlash(const std::wstring& strName) const;
    const std::wstring& ErrorStr() const { return m_strError; }

private:
    struct SEntry
    {
        int m_nRootClass = 0;
        const SChordType* m_pType = nullptr;
        CNeckShape m_shape{};
    };

    // Empties the table, with strError as its error; false.
    bool Empty(const std::wstring& strError = {});
    bool Fail(int nLine, const std::wstring& strWhat);

    const CChordTypeTable& m_types;
    int m_nStringCount;
    std::vector<SEntry> m_firsts;
    std::vector<SEntry> m_forms;
    std::vector<SEntry> m_alternates;
    std::vector<SSlashChord> m_slash;
    std::wstring m_strError;
};
