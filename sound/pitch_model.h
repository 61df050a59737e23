// SPDX-License-Identifier: MIT
#pragma once

#include "chord.h"
#include "note_names.h"

#include <cstdint>

// The instrument: standard tuning (E A D G B E), one octave above concert pitch.
namespace pitch
{

inline constexpr int kNoteTableSize = 100; // room in the note table of the voices
inline constexpr int kNoteCount = 52;      // entries that hold a note: E3 up to G7

// Entry i sounds the pitch theory::NoteTablePitch(i) (E3 for 0, A4 for 17), at
// 440 * 2^((i - 17) / 12) Hz to the hundredth.
extern const double kNoteTable[kNoteCount];
// Semitones of each open string above the table's first note, by string slot.
extern const std::int32_t kTuning[CChord::kStringCount];
// Amplitude handed to each string's voice, by slot: the low strings sound louder.
extern const int kAmplitude[CChord::kStringCount];

// The note-table index that a string sounds with fret f at the chord's position, or -1
// when the string is silent: muted, or an index outside the filled part of the table.
int NoteIndex(std::int32_t nTuning, std::int32_t nFret, std::int32_t nPosition);

} // namespace pitch
