// SPDX-License-Identifier: MIT
#include "chord_namer.h"

#include "chord_symbol.h"
#include "chord_types_text.h"
#include "note_names.h"

#include <algorithm>
#include <bit>
#include <iterator>
#include <string_view>
#include <tuple>

namespace
{

using theory::kPitchClassCount;

unsigned Bit(int nPitchClass)
{
    return 1u << nPitchClass;
}

// A mask of pitch classes above C moved up to a root.
unsigned Rotated(unsigned nMask, int nRoot)
{
    return ((nMask << nRoot) | (nMask >> (kPitchClassCount - nRoot))) & ((1u << kPitchClassCount) - 1);
}

// A major or minor triad, the chord a passing bass is heard under.
bool IsTriad(const SChordType& type)
{
    return type.m_tones.size() == 3 && type.m_tones[2].m_strRole == L"5" &&
           (type.m_tones[1].m_strRole == L"3" || type.m_tones[1].m_strRole == L"b3");
}

// A bass a whole or half step from the root: the 9th, b7 or 7th of the chord above it.
bool IsStepFrom(int nRoot, int nBass)
{
    const int nInterval = theory::PitchClassOf(nBass - nRoot);
    return nInterval == 2 || nInterval == 10 || nInterval == 11;
}

// The tones beyond a major or minor triad's or seventh's: a 6th, a suspended or added
// tone, an extension, an altered 5th. Over a bass these spell what players hear as
// another chord: C Eb A is Cm6 to them, not Adim/C.
int AddedTones(const SChordType& type)
{
    static const std::wstring_view kPlainRoles[] = {L"1", L"3", L"b3", L"5", L"7", L"b7"};
    return static_cast<int>(std::count_if(type.m_tones.begin(), type.m_tones.end(), [](const SChordTone& tone) {
        return std::find(std::begin(kPlainRoles), std::end(kPlainRoles), tone.m_strRole) == std::end(kPlainRoles);
    }));
}

// The bass spelled for the chord over it: B/D#, F#/A#, E/G#. A tone that would need two
// sharps or flats (the #9 of F#) is written as the book spells it instead.
std::wstring SpelledBass(int nBass, int nRoot, const SChordType& type)
{
    theory::SNoteName root;
    theory::ParseNoteName(theory::PitchClassName(nRoot), root);
    const theory::SNoteName bass = theory::SpellInChord(nBass, root, type);
    return bass.m_nAlter < -1 || bass.m_nAlter > 1 ? theory::PitchClassName(nBass) : bass.Text();
}

} // namespace

CChordNamer::CChordNamer()
{
    if (!m_table.Parse(GetChordTypesText()))
        m_strError = L"the built-in chord types: " + m_table.ErrorStr();
    MakeShapes();
}

CChordNamer::CChordNamer(const CChordTypeTable& table)
    : m_table(table)
{
    MakeShapes();
}

void CChordNamer::MakeShapes()
{
    for (const SChordType& type : m_table.GetTypes())
    {
        STypeShape shape;
        for (const SChordTone& tone : type.m_tones)
        {
            shape.m_nTones |= Bit(tone.m_nSemitones);
            if (!type.MayOmit(tone.m_strRole))
                shape.m_nRequired |= Bit(tone.m_nSemitones);
        }
        shape.m_nAdded = AddedTones(type);
        shape.m_bTriad = IsTriad(type);
        m_shapes.push_back(shape);
    }
}

std::vector<SChordName> CChordNamer::Name(const SFingering& fingering) const
{
    return Name(SoundedNotes(fingering));
}

std::vector<SChordName> CChordNamer::Name(const std::vector<SSoundedNote>& sounded, bool bBassCounts) const
{
    if (sounded.empty())
        return {};
    unsigned nSounding = 0;
    int nLowest = sounded.front().m_nNoteIndex;
    for (const SSoundedNote& note : sounded)
    {
        nSounding |= Bit(theory::NoteTablePitchClass(note.m_nNoteIndex));
        nLowest = std::min(nLowest, note.m_nNoteIndex);
    }
    const int nBass = theory::NoteTablePitchClass(nLowest);

    // The notes above the lowest: a bass that sounds nowhere else may lie outside the
    // chord, as in G/F#, where the rest of the notes spell the chord on their own.
    unsigned nUpper = 0;
    bool bLowestSkipped = false;
    for (const SSoundedNote& note : sounded)
    {
        if (note.m_nNoteIndex == nLowest && !bLowestSkipped)
            bLowestSkipped = true;
        else
            nUpper |= Bit(theory::NoteTablePitchClass(note.m_nNoteIndex));
    }
    const bool bBassMayBeForeign = bBassCounts && (nUpper & Bit(nBass)) == 0;

    std::vector<SChordName> names;
    const std::vector<SChordType>& types = m_table.GetTypes();
    // How many tones of a type on a root the notes leave out; false when a note lies
    // outside the type or a tone it may not omit is missing. Masks only: this runs for
    // every root and type.
    const auto fits = [&](std::size_t t, int nRoot, unsigned nNotes, int& nOmitted) {
        const unsigned nTones = Rotated(m_shapes[t].m_nTones, nRoot);
        nOmitted = std::popcount(nTones & ~nNotes);
        return (nNotes & ~nTones) == 0 && (Rotated(m_shapes[t].m_nRequired, nRoot) & ~nNotes) == 0;
    };
    for (int nRoot = 0; nRoot < kPitchClassCount; ++nRoot)
    {
        for (std::size_t t = 0; t < types.size(); ++t)
        {
            const SChordType& type = types[t];
            int nOmitted = 0;
            SChordName name;
            name.m_nRoot = nRoot;
            name.m_nType = static_cast<int>(t);
            if (fits(t, nRoot, nSounding, nOmitted))
            {
                name.m_bRootPosition = !bBassCounts || nBass == nRoot;
                if (!name.m_bRootPosition && !type.m_bInversion)
                    name.m_nBass = nBass;
            }
            else if (bBassMayBeForeign && nUpper != 0 && fits(t, nRoot, nUpper, nOmitted))
            {
                name.m_bRootPosition = false;
                name.m_bBassInChord = false;
                name.m_nBass = nBass;
            }
            else
            {
                continue;
            }
            name.m_nOmitted = nOmitted;
            // The text only for a type that fits: most of the 12 roots' types do not.
            name.m_strName = theory::PitchClassName(nRoot) + type.m_strSuffix;
            if (name.m_nBass >= 0)
                name.m_strName += L"/" + SpelledBass(nBass, nRoot, type);
            names.push_back(name);
        }
    }
    // Players name a shape by a chord they hear whole before one spelled around it: a
    // complete chord in root position, a triad or seventh over one of its own tones, or
    // a major or minor triad over a bass a step from its root, which they hear as a
    // passing bass (302210 is Am/G, not C6/G; 1x0231 Dm/F, not a 5th-less F6; xx0010 C/D,
    // not a 5th-less D9sus4). Within each group: a root in the bass, a passing bass, a
    // bass that is a chord tone (C6/A before C/A), then the fewest tones added to a triad
    // or seventh, the fewest left out and the fewest tones.
    const auto rank = [&](const SChordName& name) {
        const STypeShape& shape = m_shapes[static_cast<std::size_t>(name.m_nType)];
        const bool bPassingBass = !name.m_bBassInChord && shape.m_bTriad && IsStepFrom(name.m_nRoot, name.m_nBass);
        const bool bWhole = name.m_nOmitted == 0 &&
                            (name.m_bRootPosition || bPassingBass || (name.m_bBassInChord && shape.m_nAdded == 0));
        return std::make_tuple(!bWhole, !name.m_bRootPosition, !bPassingBass, !name.m_bBassInChord, shape.m_nAdded,
                               name.m_nOmitted, std::popcount(shape.m_nTones), name.m_nType, name.m_nRoot);
    };
    std::stable_sort(names.begin(), names.end(),
                     [&](const SChordName& a, const SChordName& b) { return rank(a) < rank(b); });
    return names;
}

bool CChordNamer::SameChord(std::wstring_view strFirst, std::wstring_view strSecond) const
{
    SChordSymbol first;
    SChordSymbol second;
    if (!theory::ParseChordSymbol(m_table, strFirst, first) || !theory::ParseChordSymbol(m_table, strSecond, second))
        return strFirst == strSecond;
    // A slash bass that is the root itself says nothing.
    const auto bass = [](const SChordSymbol& symbol) {
        return symbol.m_nBassClass == symbol.m_nRootClass ? -1 : symbol.m_nBassClass;
    };
    return first.m_nRootClass == second.m_nRootClass && first.m_pType == second.m_pType && bass(first) == bass(second);
}
