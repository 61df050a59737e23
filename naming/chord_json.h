// SPDX-License-Identifier: MIT
#pragma once

#include "chord_namer.h"
#include "fingering.h"

#include <nlohmann/json.hpp>

class CChord;
class CChordLibrary;

// Machine-readable chords for other tools. Texts are UTF-8; frets run from the low E
// string, -1 muted; "notes" lists the sounding strings, lowest first, with the string's
// number (1 the high E string), its fret, the note's name and its frequency in hertz.

// {"notes": [...]} of a fingering.
nlohmann::json NotesToJson(const SFingering& fingering);

// One chord entry: name, root, label, position, frets and notes.
nlohmann::json ChordToJson(const CChord& chord);

// The chords of one root, or of the whole book when strRoot is empty, in the book's
// order; an array of ChordToJson objects, empty for a root the book lacks.
nlohmann::json LibraryToJson(const CChordLibrary& library, const std::wstring& strRoot = std::wstring());

// A fingering and the names found for it, best first.
nlohmann::json NamesToJson(const SFingering& fingering, const std::vector<SChordName>& names);
