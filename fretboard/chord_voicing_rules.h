// SPDX-License-Identifier: MIT
#pragma once

#include <vector>

#include "chord_shape_table.h"
#include "instrument.h"

// Rules on voicings of one chord name that both the generator and the checker hold.

// The pitches a shape sounds on the instrument, as MIDI numbers, lowest first, each once.
std::vector<int> SoundingPitches(const CNeckShape& shape, const theory::SInstrument& instrument);
// True when two shapes sound the same set of pitches.
bool SamePitches(const CNeckShape& a, const CNeckShape& b, const theory::SInstrument& instrument);
// True when the upper shape is the lower one an octave up: the same strings, 12 frets higher.
bool IsOctaveRepeat(const CNeckShape& upper, const CNeckShape& lower);
// The diagram position a shape is drawn at: 0 at the nut, else its lowest fret.
int ShapePosition(const CNeckShape& shape);
