// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// How a voicing of the chord book is named in ChordPro, where a name is defined once:
// the chord symbol, then "(3fr)" when the voicing carries its position in its name, then
// the form of the book's name, "(4-string)", then "(v2)", "(v3)"... for a further voicing
// that would share the name: "C7(3fr)(4-string)", "C(3fr)(v2)". Every part is made of the
// characters songbook tools take in a chord name.
struct SChordProName
{
    std::wstring m_strSymbol;
    std::int32_t m_nPosition = 0; // 0: the name carries no position
    std::wstring m_strForm;       // empty: the name carries no form
    int m_nOrdinal = 1;
};

std::wstring FormatChordProName(const SChordProName& name);
// Splits a name into its parts; a name that has no position, form or ordinal part is all
// symbol.
SChordProName ParseChordProName(std::wstring_view strName);
