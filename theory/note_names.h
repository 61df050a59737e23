// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// Notes by name. A pitch class counts semitones above C, 0 to 11; a pitch counts
// semitones as MIDI numbers do: 60 is C4 (middle C), 69 is A4.
namespace theory
{

inline constexpr int kPitchClassCount = 12;

// The pitch class of any count of semitones above C: -1 and 11 are both B.
constexpr int PitchClassOf(int nSemitones)
{
    return (nSemitones % kPitchClassCount + kPitchClassCount) % kPitchClassCount;
}

// A note's name: its letter and the sharps (above 0) or flats (below) that follow it.
struct SNoteName
{
    int m_nLetter = 0; // 0 = C, 1 = D, ... 6 = B
    int m_nAlter = 0;

    int PitchClass() const;
    // "C", "F#", "Bb"; two sharps or flats as "##" and "bb".
    std::wstring Text() const;
    bool operator==(const SNoteName&) const = default;
};

// Reads a note name at the start of the text: a letter A to G, then an optional # or b
// (or the sharp and flat signs, U+266F and U+266D).
// Returns the characters read, 0 when the text does not start with a note name.
std::size_t ParseNoteName(std::wstring_view strText, SNoteName& name);
std::size_t ParseNoteName(std::wstring_view strText, int& nPitchClass);
// The pitch class of a text that is one note name and nothing more ("Eb", "F#"), or -1.
int NotePitchClass(std::wstring_view strNote);

// One name for each pitch class, 0 = C: the spelling the chord book uses first.
inline constexpr const wchar_t* kChordBookRoots[] = {L"C",  L"C#", L"D",  L"Eb", L"E",  L"F",
                                                     L"F#", L"G",  L"Ab", L"A",  L"Bb", L"B"};

// A root of the chord book as the root selector shows it.
struct SChordBookRoot
{
    const wchar_t* m_pszName;
    int m_nPitchClass; // 0 = C
};

// The roots of the chord book, in its order. The five black-key roots appear under both
// spellings, each with all its chords, so that G#m and Abm are both where a reader of a
// songbook looks for them.
inline constexpr SChordBookRoot kChordBookRootSpellings[] = {
    {L"C", 0},  {L"C#", 1}, {L"Db", 1}, {L"D", 2},  {L"D#", 3}, {L"Eb", 3}, {L"E", 4},  {L"F", 5},  {L"F#", 6},
    {L"Gb", 6}, {L"G", 7},  {L"G#", 8}, {L"Ab", 8}, {L"A", 9},  {L"A#", 10}, {L"Bb", 10}, {L"B", 11}};

// The pitch class spelled as the chord book spells its roots (C C# D Eb E ...).
std::wstring PitchClassName(int nPitchClass);

// A pitch in scientific pitch notation, the octave number changing at C: "E2", "C#4";
// spelled with name (which must be of the pitch's class), or as the chord book spells.
std::wstring ScientificPitchName(int nPitch, const SNoteName& name);
std::wstring ScientificPitchName(int nPitch);
// Reads a whole text such as "E2", "Bb3" or "C#-1" as a pitch; false when it is none.
bool ParseScientificPitch(std::wstring_view strText, int& nPitch);

// The window's note table, the pitch model's, starts at E3, an octave above the guitar's
// low E string: index i of the table sounds this pitch plus i.
inline constexpr int kNoteTableFirstPitch = 52;

constexpr int NoteTablePitch(int nNoteIndex)
{
    return kNoteTableFirstPitch + nNoteIndex;
}

constexpr int NoteTablePitchClass(int nNoteIndex)
{
    return PitchClassOf(NoteTablePitch(nNoteIndex));
}

} // namespace theory
