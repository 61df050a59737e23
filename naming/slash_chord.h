// SPDX-License-Identifier: MIT
#pragma once

#include "chord_symbol.h"
#include "fingering.h"

#include <optional>

// Slash chords the book does not hold, made from a voicing of the chord above them.

// Whether one hand can hold the fingering: its rows within the diagram's, its held frets
// within theory::kHandReachFrets, and a hand of four fingers that finds a way to hold it
// (theory::FingerShape).
bool HandCanPlay(const SFingering& fingering);

// The voicing with the slash's bass put lowest: the voicing's notes on the strings above
// one string, the bass on it and the strings below muted, where the bass sounds lowest,
// the notes above spell the chord alone, strings are muted between sounding ones only
// where the book allows it, and a hand can play it. Of the strings and frets that do, the one that
// keeps most of the voicing, then the shortest stretch. The position is the book's: at
// the nut when a string is open or fret 1 is held, else the lowest held fret. None when
// no string and fret do.
std::optional<SFingering> ComposeOverBass(const SFingering& voicing, const SChordSymbol& slash);
