// SPDX-License-Identifier: MIT
#include "chord_notes.h"

#include "note_names.h"

#include <algorithm>

std::vector<SNoteProblem> CheckChordNotes(const SChordSymbol& symbol, const std::vector<SSoundedNote>& notes)
{
    using namespace chord_notes;
    std::vector<SNoteProblem> problems;
    const SChordType& type = *symbol.m_pType;
    const int nRootClass = symbol.m_nRootClass;
    const auto lowest = std::min_element(notes.begin(), notes.end(), [](const SSoundedNote& a, const SSoundedNote& b) {
        return a.m_nNoteIndex < b.m_nNoteIndex;
    });
    const int nLowestIndex = lowest == notes.end() ? -1 : lowest->m_nNoteIndex;

    // A slash chord's bass sounds lowest, and the notes above it spell the chord alone.
    const bool bSlash = symbol.m_nBassClass >= 0;
    if (bSlash && nLowestIndex >= 0 && theory::NoteTablePitchClass(nLowestIndex) != symbol.m_nBassClass)
        problems.push_back({kRuleSlash, L"the lowest note is not the named bass " + symbol.m_strBass});
    std::vector<bool> sounded(type.m_tones.size(), false);
    for (const SSoundedNote& note : notes)
    {
        if (bSlash && note.m_nNoteIndex == nLowestIndex)
            continue;
        const int nInterval = theory::PitchClassOf(theory::NoteTablePitchClass(note.m_nNoteIndex) - nRootClass);
        const auto it = std::find_if(type.m_tones.begin(), type.m_tones.end(),
                                     [&](const SChordTone& tone) { return tone.m_nSemitones == nInterval; });
        if (it == type.m_tones.end())
            problems.push_back({kRuleForeign, L"string " + std::to_wstring(note.m_nSlot + 1) + L" sounds " +
                                                  std::to_wstring(nInterval) +
                                                  L" semitones above the root, no tone of the chord"});
        else
            sounded[static_cast<std::size_t>(it - type.m_tones.begin())] = true;
    }
    const std::wstring strWhere = bSlash ? L" above the bass" : L"";
    if (!sounded[0])
        problems.push_back({bSlash ? kRuleSlash : kRuleNoRoot, L"the root does not sound" + strWhere});
    for (std::size_t i = 1; i < sounded.size(); ++i)
        if (!sounded[i] && !type.MayOmit(type.m_tones[i].m_strRole))
            problems.push_back({bSlash ? kRuleSlash : kRuleMissing,
                                L"the " + type.m_tones[i].m_strRole + L" does not sound" + strWhere});
    if (!bSlash && nLowestIndex >= 0 && theory::PitchClassOf(theory::NoteTablePitchClass(nLowestIndex) - nRootClass) != 0 &&
        !type.m_bInversion)
        problems.push_back({kRuleBass, L"the lowest note is not the root"});
    return problems;
}
