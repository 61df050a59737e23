// SPDX-License-Identifier: MIT
#include "chordpro_export.h"

#include "chord.h"
#include "chord_book_line.h"
#include "chord_library.h"
#include "chordpro_import.h"
#include "chordpro_name.h"
#include "core/text_converter.h"
#include "hand_fingering.h"

#include <algorithm>
#include <cwctype>
#include <iterator>
#include <limits>
#include <set>

namespace
{

// The highest base-fret and fret that every songbook tool reads: chordsheetjs takes one digit.
constexpr std::int32_t kSingleDigit = 9;

// A text in double quotes, a quote or backslash in it after a backslash.
std::wstring QuotedValue(const std::wstring& str)
{
    std::wstring strQuoted = L"\"";
    for (const wchar_t ch : str)
    {
        if (ch == L'"' || ch == L'\\')
            strQuoted += L'\\';
        strQuoted += ch;
    }
    return strQuoted + L"\"";
}

// What a name may hold outside quotes: no blank, brace or quote, and no colon, which the
// older form writes after a name.
bool IsNameCharacter(wchar_t ch)
{
    return !std::iswspace(ch) && ch != L'{' && ch != L'}' && ch != L'"' && ch != L'\'' && ch != L':';
}

// Whether a book line has the chord's name and position.
bool ComesBackAs(const std::wstring& strLine, const CChord& chord)
{
    const CChord back(strLine);
    return back.GetName() == chord.GetName() && back.GetPosition() == chord.GetPosition();
}

// The book name that a ChordPro name's parts stand for.
std::wstring NamedAs(const SChordProName& name)
{
    const std::wstring strLabelled = LabelledName(name.m_strSymbol, name.m_nPosition);
    return name.m_strForm.empty() ? strLabelled : FormedName(strLabelled, name.m_strForm);
}

} // namespace

std::vector<std::int32_t> ChordProFingersOf(const CChord& chord)
{
    std::vector<int> neck;
    for (int nSlot = chord.GetStringCount() - 1; nSlot >= 0; --nSlot)
        neck.push_back(NeckFret(chord.GetFret(nSlot), chord.GetPosition()));
    theory::SHandFingering hand;
    std::wstring strWhy;
    if (!theory::FingerShape(neck, hand, strWhy))
        return {};
    return {hand.m_fingers.begin(), hand.m_fingers.end()};
}

SChordProChord ChordProChordOf(const CChord& chord, EChordProVoicings voicings, int nOrdinal,
                               const theory::SInstrument& instrument)
{
    const std::int32_t nPosition = chord.GetPosition();
    const std::int32_t nCapo = instrument.m_nCapo;
    SChordProChord result;
    if (instrument.m_strName != theory::StandardGuitar().m_strName)
        result.m_strInstrument = instrument.m_strName;
    // The frets from the nut; above a capo a string it lets ring sounds at its fret.
    std::vector<std::int32_t> neck;
    for (int nSlot = chord.GetStringCount() - 1; nSlot >= 0; --nSlot)
    {
        const std::int32_t nFret = NeckFret(chord.GetFret(nSlot), nPosition);
        neck.push_back(nFret < 0 ? -1 : nFret + nCapo);
    }
    std::int32_t nHighest = 0;
    std::int32_t nLowest = std::numeric_limits<std::int32_t>::max();
    for (const std::int32_t nFret : neck)
        if (nFret >= 0)
        {
            nHighest = std::max(nHighest, nFret);
            nLowest = std::min(nLowest, nFret);
        }
    result.m_nBaseFret = std::max<std::int32_t>(nPosition, 1);
    // Above a capo the diagram starts at the lowest fret that sounds (at the chord's
    // position above the capo when none does).
    if (nCapo > 0)
        result.m_nBaseFret = std::min(nLowest, nCapo + std::max<std::int32_t>(nPosition, 1));
    if (result.m_nBaseFret > kSingleDigit && nHighest - kSingleDigit + 1 <= kSingleDigit)
        result.m_nBaseFret = kSingleDigit;
    for (const std::int32_t nFret : neck)
        result.m_frets.push_back(nFret < 0 ? -1 : DiagramRow(nFret, result.m_nBaseFret));

    SChordProName name;
    const std::wstring strSymbol = WithoutLabel(chord.GetName());
    std::copy_if(strSymbol.begin(), strSymbol.end(), std::back_inserter(name.m_strSymbol), IsNameCharacter);
    // The position goes into the name when the base-fret does not say it; above a capo
    // the base-fret is the real fret and the name keeps the book's, from the capo.
    const bool bAll = voicings == EChordProVoicings::All;
    if (nPosition > 0 && (bAll || (nCapo == 0 && result.m_nBaseFret != nPosition)))
        name.m_nPosition = nPosition;
    if (const std::wstring strForm = FormOf(chord.GetName()); IsChordForm(strForm))
        name.m_strForm = strForm;
    name.m_nOrdinal = nOrdinal;
    result.m_strName = FormatChordProName(name);
    // The name goes out whole as the display name when the ChordPro name alone would not
    // come back as it is.
    std::wstring strLine;
    std::wstring strRoot;
    std::wstring strWhy;
    // The import takes back the book's own definitions alone: another instrument's, or
    // one above a capo, is told by its name.
    const bool bComesBack = result.m_strInstrument.empty() && nCapo == 0
                                ? CChordProImport::ToBookLine(result, strLine, strRoot, strWhy) &&
                                      ComesBackAs(strLine, chord)
                                : NamedAs(name) == chord.GetName();
    if (bAll && !bComesBack)
        result.m_strDisplay = chord.GetName();
    return result;
}

std::wstring FormatChordProDefine(const SChordProChord& chord)
{
    const std::wstring strDirective =
        chord.m_strInstrument.empty() ? std::wstring(L"define") : L"define-" + chord.m_strInstrument;
    std::wstring strLine = L"{" + strDirective + L": " + chord.m_strName + L" base-fret " + std::to_wstring(chord.m_nBaseFret) + L" frets";
    for (const std::int32_t nFret : chord.m_frets)
        strLine += nFret < 0 ? std::wstring(L" x") : L" " + std::to_wstring(nFret);
    if (!chord.m_fingers.empty())
    {
        strLine += L" fingers";
        for (const std::int32_t nFinger : chord.m_fingers)
            strLine += L" " + std::to_wstring(nFinger);
    }
    if (!chord.m_strDisplay.empty())
        strLine += L" display " + QuotedValue(chord.m_strDisplay);
    return strLine + L"}";
}

bool ExportChordPro(const CChordLibrary& library, const std::vector<std::wstring>& names,
                    EChordProVoicings voicings, std::vector<SChordProChord>& chords, std::wstring& strError,
                    bool bFingers, const theory::SInstrument& instrument)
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
        if (pChord->GetPosition() < 0)
        {
            strError = pChord->GetName() + L" lies at position " + std::to_wstring(pChord->GetPosition()) +
                       L", which no base-fret gives";
            return false;
        }
        SChordProChord chord = ChordProChordOf(*pChord, voicings, 1, instrument);
        if (ParseChordProName(chord.m_strName).m_strSymbol.empty())
        {
            strError = L"\"" + pChord->GetName() + L"\" cannot be a ChordPro chord name: it holds only blanks or braces";
            return false;
        }
        // ChordPro keeps one definition of a name: a further voicing is numbered.
        if (voicings == EChordProVoicings::First)
        {
            if (!written.insert(WithoutLabel(pChord->GetName())).second)
                continue;
        }
        else
        {
            for (int nOrdinal = 2; written.count(chord.m_strName); ++nOrdinal)
                chord = ChordProChordOf(*pChord, voicings, nOrdinal, instrument);
            written.insert(chord.m_strName);
        }
        if (bFingers)
            chord.m_fingers = ChordProFingersOf(*pChord);
        result.push_back(chord);
    }
    chords = std::move(result);
    return true;
}

std::string ChordProText(const std::vector<SChordProChord>& chords, const theory::SInstrument& instrument)
{
    std::string strText;
    if (instrument.m_nCapo > 0)
        strText += "# capo " + std::to_string(instrument.m_nCapo) +
                   ": the frets count from the nut, a string the capo lets ring at fret " +
                   std::to_string(instrument.m_nCapo) + "\n";
    // ChordPro sets a tuning in a reader's settings alone, never in a song.
    if (theory::UsualTuningShift(instrument) != instrument.m_nCapo)
        strText += "# tuning " + WideToUtf8(instrument.TuningNotes()) +
                   ": the frets are for these strings, a reader draws them for the tuning it is set to\n";
    for (const SChordProChord& chord : chords)
        strText += WideToUtf8(FormatChordProDefine(chord)) + "\n";
    return strText;
}
