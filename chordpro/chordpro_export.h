// SPDX-License-Identifier: MIT
#pragma once

#include "chordpro_chord.h"
#include "instrument.h"

#include <string>
#include <vector>

class CChord;
class CChordLibrary;

// Which voicings of a name an export writes. ChordPro keeps the last definition of a
// name, so several voicings of one name need names of their own.
enum class EChordProVoicings
{
    First, // the name's first voicing in the book, under the name without its label
    All,   // every voicing, under names that import reads back as they were (chordpro_name.h)
};

// The ChordPro definition of a chord book entry, named as the voicings choice names it.
// With All, a name that its ChordPro name would not bring back ("C (barre)") is given
// whole as the display name. A chord above the ninth fret is written from
// base-fret 9 when its frets then stay single digits, which every songbook tool reads.
// The chord is of the instrument's book: one fret a string, the definition selected for
// the instrument unless it is the guitar. A reader knows no capo, so with one the frets
// are the real ones from the nut, the diagram starting at the lowest fret that sounds
// (the capo's, for a string it lets ring): what the reader draws is where the hand and
// the capo are.
SChordProChord ChordProChordOf(const CChord& chord, EChordProVoicings voicings, int nOrdinal = 1,
                               const theory::SInstrument& instrument = theory::StandardGuitar());

// The fingers a hand holds the chord with, from the lowest string, 0 on open and muted
// strings (and on those a capo holds); empty for a shape no hand holds.
std::vector<std::int32_t> ChordProFingersOf(const CChord& chord);

// {define: NAME base-fret N frets a b c d e f}, or {define-INSTRUMENT: ...} for a chord
// of one instrument, with x for a muted string, then fingers a b c d e f when the chord
// has them and display "TEXT" when it has a display name.
std::wstring FormatChordProDefine(const SChordProChord& chord);

// The {define} lines for the names given, or for the whole book when none is given, in
// the book's order (a name's voicings follow each other). A name may be given without its
// base-fret label, which selects all its voicings, or with it, which selects one.
// With bFingers each definition gives its fingers. The book is of the instrument given,
// as ChordProChordOf writes its chords. False with strError set for a name the book
// lacks or a chord ChordPro cannot name.
bool ExportChordPro(const CChordLibrary& library, const std::vector<std::wstring>& names,
                    EChordProVoicings voicings, std::vector<SChordProChord>& chords, std::wstring& strError,
                    bool bFingers = false, const theory::SInstrument& instrument = theory::StandardGuitar());

// The chords of the instrument as a ChordPro file (UTF-8): one {define} line each. A
// capo, or strings tuned otherwise than the instrument's usual way, which no directive
// tells a reader, are said first in comment lines (# ...), which readers pass over.
std::string ChordProText(const std::vector<SChordProChord>& chords,
                         const theory::SInstrument& instrument = theory::StandardGuitar());
