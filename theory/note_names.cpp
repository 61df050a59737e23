// SPDX-License-Identifier: MIT
#include "note_names.h"

#include <cstdlib>

namespace theory
{

namespace
{
// Semitones of the letters C to B above C.
constexpr int kLetterPitch[] = {0, 2, 4, 5, 7, 9, 11};
constexpr wchar_t kSharpSign = L'\u266f';
constexpr wchar_t kFlatSign = L'\u266d';
constexpr int kLetterCount = 7;
// The octave number of MIDI pitch 0, C-1.
constexpr int kLowestOctave = -1;
} // namespace

int SNoteName::PitchClass() const
{
    return PitchClassOf(kLetterPitch[m_nLetter] + m_nAlter);
}

std::wstring SNoteName::Text() const
{
    std::wstring strText(1, static_cast<wchar_t>(L"CDEFGAB"[m_nLetter]));
    strText.append(static_cast<std::size_t>(std::abs(m_nAlter)), m_nAlter > 0 ? L'#' : L'b');
    return strText;
}

std::size_t ParseNoteName(std::wstring_view strText, SNoteName& name)
{
    if (strText.empty() || strText[0] < L'A' || strText[0] > L'G')
        return 0;
    // A is the sixth letter from C.
    name.m_nLetter = (strText[0] - L'A' + 5) % kLetterCount;
    name.m_nAlter = 0;
    if (strText.size() > 1)
    {
        const wchar_t chAccidental = strText[1];
        if (chAccidental == L'#' || chAccidental == kSharpSign)
            name.m_nAlter = 1;
        else if (chAccidental == L'b' || chAccidental == kFlatSign)
            name.m_nAlter = -1;
    }
    return name.m_nAlter == 0 ? 1 : 2;
}

std::size_t ParseNoteName(std::wstring_view strText, int& nPitchClass)
{
    SNoteName name;
    const std::size_t nRead = ParseNoteName(strText, name);
    if (nRead > 0)
        nPitchClass = name.PitchClass();
    return nRead;
}

int NotePitchClass(std::wstring_view strNote)
{
    int nPitchClass = -1;
    return !strNote.empty() && ParseNoteName(strNote, nPitchClass) == strNote.size() ? nPitchClass : -1;
}

std::wstring PitchClassName(int nPitchClass)
{
    return kChordBookRoots[PitchClassOf(nPitchClass)];
}

std::wstring ScientificPitchName(int nPitch, const SNoteName& name)
{
    // The octave is the letter's: B#3 sounds as C4, Cb4 as B3.
    const int nNatural = nPitch - (kLetterPitch[name.m_nLetter] + name.m_nAlter);
    const int nOctave = (nNatural - PitchClassOf(nNatural)) / kPitchClassCount + kLowestOctave;
    return name.Text() + std::to_wstring(nOctave);
}

std::wstring ScientificPitchName(int nPitch)
{
    SNoteName name;
    ParseNoteName(PitchClassName(nPitch), name);
    return ScientificPitchName(nPitch, name);
}

bool ParseScientificPitch(std::wstring_view strText, int& nPitch)
{
    SNoteName name;
    const std::size_t nRead = ParseNoteName(strText, name);
    std::wstring_view strOctave = strText.substr(nRead);
    const bool bNegative = !strOctave.empty() && strOctave[0] == L'-';
    if (bNegative)
        strOctave.remove_prefix(1);
    if (nRead == 0 || strOctave.empty() || strOctave.size() > 2)
        return false;
    int nOctave = 0;
    for (const wchar_t ch : strOctave)
    {
        if (ch < L'0' || ch > L'9')
            return false;
        nOctave = nOctave * 10 + (ch - L'0');
    }
    nOctave = bNegative ? -nOctave : nOctave;
    nPitch = (nOctave - kLowestOctave) * kPitchClassCount + kLetterPitch[name.m_nLetter] + name.m_nAlter;
    return true;
}

} // namespace theory
