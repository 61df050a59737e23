// SPDX-License-Identifier: MIT
#pragma once

#include "diagram_options.h"
#include "hand_fingering.h"

#include <string>
#include <vector>

class CChord;

// The fingering a hand holds the chord with, from its frets counted from the nut; false
// for a shape no hand holds.
bool ChordHandFingering(const CChord& chord, theory::SHandFingering& fingering);

// The finger on a slot's string (0 the highest string), 0 for none.
int FingerOfSlot(const theory::SHandFingering& fingering, int nSlot);

// One label for each string slot (0 the highest string), empty where the row shows
// nothing: fingers on stopped strings; notes and intervals on sounding strings, spelled
// for the chord its name gives ("R" for the root), none when the name is no chord. The
// notes sound from openPitches (MIDI, lowest string first; empty for the standard guitar).
std::vector<std::wstring> StringLabels(const CChord& chord, EDiagramLabels eLabels,
                                       const std::vector<int>& openPitches = {});
