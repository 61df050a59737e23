// SPDX-License-Identifier: MIT
#pragma once

#include <nlohmann/json.hpp>

#include <string>

class CChord;
namespace theory
{
struct SInstrument;
}

// A voicing of an instrument's book for other tools, as list --json and show --json give
// it once an instrument option is given: name, root, instrument, tuning (the open
// strings' notes from the lowest, the capo off), capo, position (of the diagram, drawn
// from the capo), frets (real frets from the nut, lowest string first; 0 open, -1 muted,
// k for a string that sounds open above a capo at k) and notes (the sounding pitches in
// scientific pitch, lowest string first, spelled for the chord).
nlohmann::json InstrumentChordToJson(const CChord& chord, const theory::SInstrument& instrument);
