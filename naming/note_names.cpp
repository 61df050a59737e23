// SPDX-License-Identifier: MIT
#include "note_names.h"

#include "chord_type_table.h"

namespace notes
{

namespace
{
// Semitones of the letters A to G above C.
constexpr int kLetterPitch[] = {9, 11, 0, 2, 4, 5, 7};
constexpr wchar_t kSharpSign = L'\u266f';
constexpr wchar_t kFlatSign = L'\u266d';
// The pitch class of note-table index 0, E.
constexpr int kFirstNotePitchClass = 4;
// The octave of note-table index 0 in scientific pitch, E3.
constexpr int kFirstNoteOctave = 3;
} // namespace

std::wstring PitchClassName(int nPitchClass)
{
    const int nWanted = ((nPitchClass % kPitchClassCount) + kPitchClassCount) % kPitchClassCount;
    // The book's own spelling where it has a root of that pitch class.
    for (const wchar_t* pRoot : kChordBookRoots)
    {
        int nRoot = 0;
        const std::wstring_view strRoot(pRoot);
        if (ParseNoteName(strRoot, nRoot) == strRoot.size() && nRoot == nWanted)
            return std::wstring(strRoot);
    }
    static const wchar_t* const kSharps[kPitchClassCount] = {L"C",  L"C#", L"D",  L"D#", L"E",  L"F",
                                                             L"F#", L"G",  L"G#", L"A",  L"A#", L"B"};
    return kSharps[nWanted];
}

int PitchClassOfNote(int nNoteIndex)
{
    return (nNoteIndex + kFirstNotePitchClass) % kPitchClassCount;
}

std::wstring NoteName(int nNoteIndex)
{
    const int nOctave = kFirstNoteOctave + (nNoteIndex + kFirstNotePitchClass) / kPitchClassCount;
    return PitchClassName(PitchClassOfNote(nNoteIndex)) + std::to_wstring(nOctave);
}

std::size_t ParseNoteName(std::wstring_view strText, int& nPitchClass)
{
    if (strText.empty() || strText[0] < L'A' || strText[0] > L'G')
        return 0;
    int nPitch = kLetterPitch[strText[0] - L'A'];
    std::size_t nRead = 1;
    if (strText.size() > 1)
    {
        const wchar_t chAccidental = strText[1];
        if (chAccidental == L'#' || chAccidental == kSharpSign)
            nPitch += 1;
        else if (chAccidental == L'b' || chAccidental == kFlatSign)
            nPitch -= 1;
        if (nPitch != kLetterPitch[strText[0] - L'A'])
            nRead = 2;
    }
    nPitchClass = (nPitch + kPitchClassCount) % kPitchClassCount;
    return nRead;
}

} // namespace notes
