// SPDX-License-Identifier: MIT
#include "diagram_labels.h"

#include "chord.h"
#include "chord_book_line.h"
#include "chord_symbol.h"
#include "chord_type_table.h"
#include "chord_types_text.h"
#include "instrument.h"
#include "interval.h"
#include "note_names.h"

namespace
{

std::vector<int> NeckFretsFromLow(const CChord& chord)
{
    std::vector<int> frets;
    for (int nSlot = chord.GetStringCount() - 1; nSlot >= 0; --nSlot)
        frets.push_back(NeckFret(chord.GetFret(nSlot), chord.GetPosition()));
    return frets;
}

const CChordTypeTable& TypeTable()
{
    static const CChordTypeTable table = [] {
        CChordTypeTable types;
        types.Parse(GetChordTypesText());
        return types;
    }();
    return table;
}

// The interval a pitch class lies above the chord's root, as the type names its tone.
std::wstring IntervalLabel(int nPitchClass, const SChordSymbol& symbol)
{
    const int nSemitones = theory::PitchClassOf(nPitchClass - symbol.m_nRootClass);
    if (nSemitones == 0)
        return L"R";
    for (const SChordTone& tone : symbol.m_pType->m_tones)
        if (theory::PitchClassOf(tone.m_nSemitones) == nSemitones)
            return tone.m_strRole;
    return theory::IntervalName(theory::UsualInterval(nSemitones));
}

} // namespace

bool ChordHandFingering(const CChord& chord, theory::SHandFingering& fingering)
{
    std::wstring strWhy;
    return theory::FingerShape(NeckFretsFromLow(chord), fingering, strWhy);
}

int FingerOfSlot(const theory::SHandFingering& fingering, int nSlot)
{
    // The fingers are listed from the lowest string.
    const std::size_t nCount = fingering.m_fingers.size();
    const std::size_t nFromLow = nCount - 1 - static_cast<std::size_t>(nSlot);
    return nFromLow < nCount ? fingering.m_fingers[nFromLow] : 0;
}

std::vector<std::wstring> StringLabels(const CChord& chord, EDiagramLabels eLabels, const std::vector<int>& openPitches)
{
    const int nStrings = chord.GetStringCount();
    std::vector<std::wstring> labels(static_cast<std::size_t>(nStrings));
    if (eLabels == EDiagramLabels::Fingers)
    {
        theory::SHandFingering fingering;
        if (ChordHandFingering(chord, fingering))
            for (int nSlot = 0; nSlot < nStrings; ++nSlot)
                if (const int nFinger = FingerOfSlot(fingering, nSlot); nFinger > 0)
                    labels[static_cast<std::size_t>(nSlot)] = std::to_wstring(nFinger);
        return labels;
    }
    SChordSymbol symbol;
    theory::SNoteName root;
    if (eLabels == EDiagramLabels::None ||
        !theory::ParseChordSymbol(TypeTable(), WithoutLabel(chord.GetName()), symbol) || !symbol.m_pType ||
        theory::ParseNoteName(symbol.m_strRoot, root) == 0)
        return labels;
    const std::vector<int>& open = openPitches.empty() ? theory::StandardGuitar().m_openPitches : openPitches;
    const std::vector<int> frets = NeckFretsFromLow(chord);
    for (int nSlot = 0; nSlot < nStrings; ++nSlot)
    {
        const std::size_t nFromLow = static_cast<std::size_t>(nStrings - 1 - nSlot);
        if (frets[nFromLow] < 0 || nFromLow >= open.size())
            continue;
        const int nPitchClass = theory::PitchClassOf(open[nFromLow] + frets[nFromLow]);
        labels[static_cast<std::size_t>(nSlot)] = eLabels == EDiagramLabels::Notes
                                                      ? theory::SpellInChord(nPitchClass, root, *symbol.m_pType).Text()
                                                      : IntervalLabel(nPitchClass, symbol);
    }
    return labels;
}
