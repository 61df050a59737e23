// SPDX-License-Identifier: MIT
#pragma once

#include "chord_symbol.h"
#include "chord_type_table.h"

#include <memory>
#include <string>
#include <vector>

class CChord;
class CChordLibrary;

// Finds chords of a library by the names guitarists type: the exact name of the file,
// the name without its base-fret label, enharmonic roots (Db for C#) and the common
// spellings of a chord's type (Cmin7, C-7, CM7, CΔ7, Csus, C+, C°, Cø). A chord of the
// book over a bass the book does not put under it (Am7/F, Dm7/C) is composed from the
// chord's voicings.
class CChordLookup
{
public:
    // The library must outlive the lookup.
    explicit CChordLookup(const CChordLibrary& library);

    struct CResult
    {
        // Every voicing of the name, in file order; one entry when the name was an exact
        // name with its label. Empty when nothing matched.
        std::vector<const CChord*> voicings;
        // The voicings when they were composed, not the book's: voicings point into them.
        std::vector<std::shared_ptr<const CChord>> composed;
        // Why nothing matched, with the closest names; empty on a match.
        std::wstring strError;

        bool IsComposed() const { return !composed.empty(); }
    };
    CResult Find(const std::wstring& strName) const;

    // The chord to use: voicing nVoicing (1 for the first) of what Find matched, or an
    // error text when there is no such voicing.
    struct CPick
    {
        const CChord* pChord = nullptr;
        // pChord when it was composed, not the book's.
        std::shared_ptr<const CChord> pComposed;
        std::wstring strError;
    };
    CPick Pick(const std::wstring& strName, int nVoicing) const;

    // The library's index of a root typed as the file has it or as its enharmonic twin;
    // -1 when there is none.
    int FindRoot(const std::wstring& strRoot) const;

    // Up to nCount names (without labels) closest to strName, nearest first.
    std::vector<std::wstring> Closest(const std::wstring& strName, std::size_t nCount) const;

private:
    // The voicings whose name without label is strBase, respelled as Find does; with a
    // label, only those that carry it.
    std::vector<const CChord*> FindVoicings(const std::wstring& strBase, const std::wstring& strLabel) const;
    // A slash chord the book lacks, made from the voicings of the chord above its bass:
    // false when strBase is no chord of the book over a note, else true with the
    // composed voicings (those with strLabel, when given) or why there are none.
    bool Compose(const std::wstring& strBase, const std::wstring& strLabel, CResult& result) const;
    // The book's voicings of the wanted slash chord under any spelling of its bass (C/A#
    // for C/Bb), in its root's spelling first.
    std::vector<const CChord*> FindRespelledSlash(const SChordSymbol& wanted, const std::wstring& strLabel) const;

    const CChordLibrary& m_library;
    // The spelling table, for the tones a composed chord must sound.
    CChordTypeTable m_types;
};

// The pitch class 0 to 11 (C = 0) of a root such as C, C#, Db, C♯; -1 when it is none.
// *pLength receives how many characters of strText the root takes.
int RootPitchClass(const std::wstring& strText, std::size_t* pLength);

