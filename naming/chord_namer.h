// SPDX-License-Identifier: MIT
#pragma once

#include "chord_type_table.h"
#include "fingering.h"

#include <string>
#include <string_view>
#include <vector>

// One name that a fingering's notes support.
struct SChordName
{
    std::wstring m_strName;    // "C", "Am7", "C/E"
    int m_nRoot = 0;           // pitch class of the root
    int m_nBass = -1;          // pitch class of the slash bass, -1 when the name has none
    int m_nType = 0;           // index of the chord type in the spelling table
    int m_nOmitted = 0;        // tones of the type that do not sound
    bool m_bRootPosition = true; // the lowest note is the root
    bool m_bBassInChord = true;  // the slash bass is a tone of the chord (C/E, not G/F#)
};

// Names fingerings from the chord book's spelling table.
class CChordNamer
{
public:
    // Uses the spelling table built into the program.
    CChordNamer();
    explicit CChordNamer(const CChordTypeTable& table);

    // False when the built-in table could not be read; ErrorStr() says why.
    bool IsReady() const { return !m_table.GetTypes().empty(); }
    const std::wstring& ErrorStr() const { return m_strError; }
    const CChordTypeTable& GetTable() const { return m_table; }

    // Every name the sounding notes support, best first, as players rank them (the
    // reasons are with the ranking): a chord heard whole, then root position, a passing
    // bass under a triad, a bass that is a chord tone, fewer added and omitted tones,
    // types of fewer tones, the table's order. A slash bass is spelled for the chord
    // (B/D#), the root as the book spells it. A name qualifies when every sounding note
    // is one of its tones and every tone it may not omit sounds; or, as a slash chord over
    // a foreign bass, when the notes above a bass that sounds only once qualify on their
    // own. Types whose every tone may be taken as the root (dim7, aug) are listed under
    // each root that sounds and carry no slash bass. Empty when nothing fits.
    std::vector<SChordName> Name(const SFingering& fingering) const;
    // The same for the notes that sound on any instrument, counted as the note table
    // counts them (whole octaves below it too: only their order and classes count).
    // Where the lowest note is no bass (the ukulele's, the mandolin's), bBassCounts is
    // false: no name has a slash bass and every one is taken as in root position.
    std::vector<SChordName> Name(const std::vector<SSoundedNote>& sounded, bool bBassCounts = true) const;

    // Whether two names spell the same chord, whatever the spelling of root and bass.
    bool SameChord(std::wstring_view strFirst, std::wstring_view strSecond) const;

private:
    // What the namer needs of each type, as pitch-class masks above a root of C.
    struct STypeShape
    {
        unsigned m_nTones = 0;
        unsigned m_nRequired = 0; // the tones that may not be left out
        int m_nAdded = 0;         // tones beyond a major or minor triad's or seventh's
        bool m_bTriad = false;    // a major or minor triad
    };
    void MakeShapes();

    CChordTypeTable m_table;
    std::vector<STypeShape> m_shapes;
    std::wstring m_strError;
};
