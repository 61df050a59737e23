// SPDX-License-Identifier: MIT
#pragma once

#include "chord.h"
#include "note_names.h"

#include <cstdint>

class CStringVoice;

// The instrument: standard tuning (E A D G B E), one octave above concert pitch.
namespace pitch
{

inline constexpr int kNoteTableSize = 100; // room in the dialog's table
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

// The six string frequencies of a chord, by slot; 0.0 for a silent string.
void ComputeStringFrequencies(const CChord& chord, const double noteTable[kNoteTableSize],
                              const std::int32_t tuning[CChord::kStringCount], double freq[CChord::kStringCount]);

// Stores the 52 notes and the six tuning offsets; entries 52 to 99 are left as they are.
void InitPitchTables(double noteTable[kNoteTableSize], std::int32_t tuning[CChord::kStringCount]);

// Sets the string frequencies for the chord, then, slot 5 first, re-synthesizes each
// existing voice (also at 0.0) or creates one for a sounding string. A voice that cannot
// be allocated leaves its slot empty.
void UpdateVoices(const CChord& chord, const double noteTable[kNoteTableSize],
                  const std::int32_t tuning[CChord::kStringCount], double stringFreq[CChord::kStringCount],
                  CStringVoice* voices[CChord::kStringCount]);

} // namespace pitch
