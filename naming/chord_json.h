// SPDX-License-Identifier: MIT
#pragma once

#include "chord_namer.h"
#include "chord_symbol.h"
#include "fingering.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <vector>

class CChord;
class CChordLibrary;

// Machine-readable chords for other tools. Texts are UTF-8; frets run from the low E
// string, -1 muted; "notes" lists the sounding strings, lowest first, with the string's
// number (1 the high E string), its fret, the note's name and its frequency in hertz.
// "fingers" gives the finger of each string in the order of "frets" (1 index to 4 little,
// 0 open or muted; null for a shape no hand holds) and "barres" each finger lying across
// strings: its fret as "frets" counts it, its first (lowest) and last string numbered as
// the notes number them, and its finger.

// The "notes" of a fingering, spelled for the chord when one is given (E major's third
// is G#4), else as the book spells its roots.
nlohmann::json NotesToJson(const SFingering& fingering, const SChordSymbol* pChord = nullptr);

// One chord entry: name, root, label, position, frets, notes spelled for its name,
// fingers and barres.
nlohmann::json ChordToJson(const CChord& chord);

// A shape's "fingers" (one per string, 0 open or muted) and "barres" (fret, first and
// last string numbered as "notes" numbers them, finger) into entry: neck frets from the
// lowest string (0 open, -1 muted), fretOut a barre's fret in the entry's units.
// "fingers" is null when no hand holds the shape.
void AddHandFingering(nlohmann::json& entry, const std::vector<int>& neck, const std::function<int(int)>& fretOut);

// The chords of one root, or of the whole book when strRoot is empty, in the book's
// order; an array of ChordToJson objects, empty for a root the book lacks.
nlohmann::json LibraryToJson(const CChordLibrary& library, const std::wstring& strRoot = std::wstring());
// The same, each chord written by chordToJson.
nlohmann::json LibraryToJson(const CChordLibrary& library, const std::wstring& strRoot,
                             const std::function<nlohmann::json(const CChord&)>& chordToJson);

// A fingering and the names the namer found for it, best first; the notes spelled for
// the first.
nlohmann::json NamesToJson(const CChordNamer& namer, const SFingering& fingering, const std::vector<SChordName>& names);
