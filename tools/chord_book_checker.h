// SPDX-License-Identifier: MIT
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "chord_notes.h"
#include "chord_shape_table.h"
#include "chord_type_table.h"
#include "hand_model.h"
#include "instrument.h"

// A rule that a line of the chord book (or the spelling table) breaks.
struct SChordBookProblem
{
    int m_nLine = 0; // counted from 1
    std::wstring m_strRule;
    std::wstring m_strDetail;
};

// Proves a chord book against the spelling table: the file format, the spelling of
// every voicing and of a slash chord's bass from the instrument's open strings, its
// playability by the hand model, and one name for one entry under each root. Given the
// shape table too, it holds the whole book to its order: each name's curated first
// first, the rest up the neck, the open alternates of the table among them, a common
// chord's open position held by the table's shapes only, and at least three voicings for
// every name.
class CChordBookChecker
{
public:
    // Rule names, as the problems give them.
    static constexpr const wchar_t* kRuleTable = L"table policy";
    static constexpr const wchar_t* kRuleLineEnd = L"line end";
    static constexpr const wchar_t* kRuleEmptyLine = L"empty line";
    static constexpr const wchar_t* kRuleSkipped = L"skipped line";
    static constexpr const wchar_t* kRuleRoot = L"root";
    static constexpr const wchar_t* kRuleName = L"name";
    static constexpr const wchar_t* kRuleLabel = L"label";
    static constexpr const wchar_t* kRuleType = L"unknown type";
    static constexpr const wchar_t* kRuleRow = L"row";
    static constexpr const wchar_t* kRuleRange = L"note range";
    static constexpr const wchar_t* kRuleForeign = chord_notes::kRuleForeign;
    static constexpr const wchar_t* kRuleNoRoot = chord_notes::kRuleNoRoot;
    static constexpr const wchar_t* kRuleMissing = chord_notes::kRuleMissing;
    static constexpr const wchar_t* kRuleBass = chord_notes::kRuleBass;
    static constexpr const wchar_t* kRuleFingers = L"fingers";
    static constexpr const wchar_t* kRuleSpan = L"span";
    static constexpr const wchar_t* kRuleInnerMute = L"inner mute";
    static constexpr const wchar_t* kRuleOrder = L"order";
    static constexpr const wchar_t* kRuleDuplicate = L"duplicate";
    static constexpr const wchar_t* kRuleCapacity = L"capacity";
    static constexpr const wchar_t* kRuleSlash = chord_notes::kRuleSlash;
    static constexpr const wchar_t* kRuleSamePitches = L"same pitches";
    static constexpr const wchar_t* kRuleOctave = L"octave repeat";
    static constexpr const wchar_t* kRuleFirst = L"standard first";
    static constexpr const wchar_t* kRuleFew = L"too few voicings";
    static constexpr const wchar_t* kRuleSameName = L"same name";
    static constexpr const wchar_t* kRuleOpenShape = L"open shape";
    static constexpr const wchar_t* kRuleAlternate = L"open alternate";
    static constexpr const wchar_t* kRuleBassSpelling = L"bass spelling";

    // The book of the instrument as tuned, its frets counted from the capo where it has
    // one; the shape table is the instrument's, written for its usual tuning.
    explicit CChordBookChecker(const CChordTypeTable& table, const CChordShapeTable* pShapes = nullptr,
                               const theory::SInstrument& instrument = theory::StandardGuitar());

    // The table's own breaches of the spelling policy (line 0: they have no book line).
    std::vector<SChordBookProblem> CheckTable() const;
    // Every problem of a chord book, given the file's bytes, in line order.
    std::vector<SChordBookProblem> CheckFile(const std::string& strBytes) const;
    // The problems of one chord line, without its line feed.
    std::vector<SChordBookProblem> CheckChordLine(const std::wstring& strLine, int nLine) const;

private:
    const CChordTypeTable& m_table;
    const CChordShapeTable* m_pShapes;
    theory::SInstrument m_instrument;
    SHandModel m_hand;
    std::optional<int> m_nTableShift; // as the generator takes it (theory::UsualTuningShift)
};

// "line 12: fingers: ..." for a report.
std::wstring FormatProblem(const SChordBookProblem& problem);
