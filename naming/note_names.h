// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// Notes by name. A pitch class counts semitones above C, 0 to 11.
namespace notes
{

inline constexpr int kPitchClassCount = 12;

// The pitch class spelled as the chord book spells its roots (C C# D Eb E ...).
std::wstring PitchClassName(int nPitchClass);

// The pitch class of a note-table index of the pitch model (index 0 is E3).
int PitchClassOfNote(int nNoteIndex);

// A note-table index as scientific pitch: "E3", "C#4", "G7".
std::wstring NoteName(int nNoteIndex);

// Reads a note name at the start of the text: a letter A to G, then an optional # or b
// (or the sharp and flat signs, U+266F and U+266D).
// Returns the characters read, 0 when the text does not start with a note name.
std::size_t ParseNoteName(std::wstring_view strText, int& nPitchClass);

} // namespace notes
