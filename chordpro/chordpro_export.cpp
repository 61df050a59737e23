// SPDX-License-Identifier: MIT
#include "chordpro_export.h"

#include "chord.h"
#include "chord_book_line.h"
#include "chord_library.h"
#include "core/text_converter.h"

#include <algorithm>
#include <cwctype>
#include <set>

SChordProChord ChordProChordOf(const CChord& chord, EChordProVoicings voicings)
{
    SChordProChord result;
    result.m_strName = WithoutLabel(chord.GetName());
    if (voicings == EChordProVoicings::All && !chord.GetLabel().empty())
        result.m_strName += L"(" + chord.GetLabel() + L")";
    // Positions 0 and 1 both put the nut above the first row.
    result.m_nBaseFret = std::max<std::int32_t>(chord.GetPosition(), 1);
    for (int nSlot = CChord::kStringCount - 1; nSlot >= 0; --nSlot)
        result.m_frets.push_back(chord.GetFret(nSlot) < 0 ? -1 : chord.GetFret(nSlot));
    return result;
}

std::wstring FormatChordProDefine(const SChordProChord& chord)
{
    std::wstring strLine = L"{define: " + chord.m_strName + L" base-fret " + std::to_wstring(chord.m_nBaseFret) + L" frets";
    for (const std::int32_t nFret : chord.m_frets)
        strLine += nFret < 0 ? std::wstring(L" x") : L" " + std::to_wstring(nFret);
    return strLine + L"}";
}

bool ExportChordPro(const CChordLibrary& library, const std::vector<std::wstring>& names,
                    EChordProVoicings voicings, std::vector<SChordProChord>& chords, std::wstring& strError)
{
    std::vector<const CChord*> selected;
    const auto each = [&](auto visit) {
        for (int r = 0; r < library.GetRootCount(); ++r)
        {
            const std::wstring strRoot = library.GetRootName(r);
            for (int i = 0; i < library.GetChordCount(strRoot); ++i)
                visit(*library.GetChord(strRoot, i));
        }
    };
    if (names.empty())
        each([&](const CChord& chord) { selected.push_back(&chord); });
    for (const std::wstring& strWanted : names)
    {
        bool bFound = false;
        each([&](const CChord& chord) {
            bFound = bFound || chord.GetName() == strWanted || WithoutLabel(chord.GetName()) == strWanted;
            if ((chord.GetName() == strWanted || WithoutLabel(chord.GetName()) == strWanted) &&
                std::find(selected.begin(), selected.end(), &chord) == selected.end())
                selected.push_back(&chord);
        });
        if (!bFound)
        {
            strError = L"no chord named " + strWanted + L" in the chord book";
            return false;
        }
    }

    std::vector<SChordProChord> result;
    std::set<std::wstring> written;
    for (const CChord* pChord : selected)
    {
        SChordProChord chord = ChordProChordOf(*pChord, voicings);
        if (chord.m_strName.empty() ||
            std::any_of(chord.m_strName.begin(), chord.m_strName.end(), [](wchar_t ch) {
                return std::iswspace(ch) || ch == L'{' || ch == L'}';
            }))
        {
            strError = L"\"" + pChord->GetName() + L"\" cannot be a ChordPro chord name: it is empty or holds a blank or a brace";
            return false;
        }
        if (pChord->GetPosition() < 0)
        {
            strError = pChord->GetName() + L" lies at position " + std::to_wstring(pChord->GetPosition()) +
                       L", which no base-fret gives";
            return false;
        }
        if (written.count(chord.m_strName))
        {
            if (voicings == EChordProVoicings::First)
                continue;
            // A second shape at the same base fret: "C7(3fr,2)", or "C(2)" at the nut.
            const std::wstring strBase = chord.m_strName;
            const bool bLabelled = strBase.back() == L')';
            for (int n = 2; written.count(chord.m_strName); ++n)
                chord.m_strName = bLabelled ? strBase.substr(0, strBase.size() - 1) + L"," + std::to_wstring(n) + L")"
                                            : strBase + L"(" + std::to_wstring(n) + L")";
        }
        written.insert(chord.m_strName);
        result.push_back(chord);
    }
    chords = std::move(result);
    return true;
}

std::string ChordProText(const std::vector<SChordProChord>& chords)
{
    std::string strText;
    for (const SChordProChord& chord : chords)
        strText += WideToUtf8(FormatChordProDefine(chord)) + "\n";
    return strText;
}
