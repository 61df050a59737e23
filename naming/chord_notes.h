// SPDX-License-Identifier: MIT
#pragma once

#include "chord_symbol.h"
#include "fingering.h"

#include <string>
#include <vector>

// Whether a voicing's notes are those its name spells, by the spelling table: the rules
// that the chord book's checker and `velantro-chord check` share.
namespace chord_notes
{
inline constexpr const wchar_t* kRuleForeign = L"foreign note";
inline constexpr const wchar_t* kRuleNoRoot = L"root missing";
inline constexpr const wchar_t* kRuleMissing = L"tone missing";
inline constexpr const wchar_t* kRuleBass = L"bass not root";
inline constexpr const wchar_t* kRuleSlash = L"slash chord";
} // namespace chord_notes

// A rule that a voicing's notes break.
struct SNoteProblem
{
    const wchar_t* m_pszRule;
    std::wstring m_strDetail;
};

// The rules that the sounding notes break against the symbol: every note is a tone of the
// type, every tone it may not omit sounds, the lowest note is the root (unless the type
// may be inverted), and a slash chord's named bass sounds lowest, the notes above it
// spelling the chord alone.
std::vector<SNoteProblem> CheckChordNotes(const SChordSymbol& symbol, const std::vector<SSoundedNote>& notes);
