// SPDX-License-Identifier: MIT
#pragma once

#include "chord.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

// The grammar of the chord book's line, "root;name;position;f5,f4,f3,f2,f1,f0", for the
// programs that write lines or read names; CChord reads a line by it.

// The base-fret label that a name carries above the nut: "3fr" for position 3; none at
// the nut (position 0).
std::wstring BaseFretLabel(std::int32_t nPosition);
// A chord symbol with the label of its position: "C (3fr)" at 3, "C" at the nut.
std::wstring LabelledName(std::wstring_view strSymbol, std::int32_t nPosition);
// A name's label as the chord book reads it: from after the first '(' to the first ')'
// (from the start when there is no '('); empty without a ')' after that start.
std::wstring LabelOf(std::wstring_view strName);
// A name without its label and the blanks before it, and without its form: "C (3fr)",
// "C (3fr)/E" and "C7 (3fr), 4-string" give "C", "C/E" and "C7".
std::wstring WithoutLabel(std::wstring_view strName);

// The form that tells apart the voicings of one name at one position follows the name
// and its label after a comma: "C7 (3fr), 4-string", "G, 4-finger". A chord symbol holds
// no comma. A form is one word of letters, digits, sharps and hyphens with a hyphen after
// its start, so that it stays whole where a name may hold no blank (ChordPro) and is told
// from a chord type in parentheses there ("Cm(maj7)").
inline constexpr std::wstring_view kFormSeparator = L", ";
bool IsChordForm(std::wstring_view strForm);
std::wstring FormedName(std::wstring_view strLabelled, std::wstring_view strForm);
// The name's form, empty when it has none.
std::wstring FormOf(std::wstring_view strName);
// The name without its form: "C7 (3fr), 4-string" gives "C7 (3fr)".
std::wstring WithoutForm(std::wstring_view strName);

// A position above 0 puts fret p of the neck on the diagram's first row; at 0 (and 1)
// the rows are the neck's frets. Open (0) and muted (negative) strings stay as they are.
std::int32_t NeckFret(std::int32_t nRow, std::int32_t nPosition);
std::int32_t DiagramRow(std::int32_t nNeckFret, std::int32_t nPosition);

// One chord of the chord book, as its line gives it.
struct SChordBookLine
{
    std::wstring m_strRoot;
    std::wstring m_strName; // with its label
    std::int32_t m_nPosition = 0;
    std::array<std::int32_t, CChord::kMaxStringCount> m_rows{}; // by string slot, 0 = highest; -1 muted
    int m_nStringCount = CChord::kStringCount;                   // the slots the line holds
};

// The line without its line feed.
std::wstring FormatChordBookLine(const SChordBookLine& line);
