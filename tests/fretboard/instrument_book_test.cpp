// SPDX-License-Identifier: MIT
// The book of every instrument and tuning as a program generates it at run time.
#include "instrument_book.h"

#include "chord.h"
#include "chord_book_checker.h"
#include "chord_book_line.h"
#include "chord_symbol.h"
#include "chord_types_text.h"
#include "chord_voicing_rules.h"
#include "hand_fingering.h"
#include "note_names.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace
{

std::string Narrow(const std::wstring& str)
{
    return std::string(str.begin(), str.end());
}

// The types a player of any instrument expects in a chord chart.
const wchar_t* const kCommonTypes[] = {L"",    L"m",   L"7",   L"m7",  L"maj7", L"sus2", L"sus4", L"add9",
                                       L"6",   L"9",   L"dim", L"dim7", L"aug", L"m7b5", L"5"};

struct SCase
{
    const wchar_t* m_pszInstrument;
    const wchar_t* m_pszTuning;
    int m_nCapo;
    // Common types the neck does not give three voicings of, the root lowest where the
    // instrument wants it and within the hand's reach.
    std::vector<std::wstring> m_few = {};
};

// Every preset, and a capo on the guitar and the ukulele.
std::vector<SCase> Cases()
{
    std::vector<SCase> cases;
    for (const theory::STuningPreset& preset : theory::kTuningPresets)
        cases.push_back({preset.m_pszInstrument, preset.m_pszName, 0});
    // Four strings in fourths with the root lowest: one or two shapes of the five-tone
    // and the diminished chords, which bass players seldom play as chords.
    std::find_if(cases.begin(), cases.end(), [](const SCase& c) {
        return std::wstring(c.m_pszInstrument) == L"bass";
    })->m_few = {L"dim", L"m7b5", L"9", L"add9"};
    cases.push_back({L"guitar", L"standard", 2});
    cases.push_back({L"guitar", L"drop-d", 5});
    // Twelve frets above the capo leave two of some.
    cases.push_back({L"ukulele", L"standard", 3, {L"9", L"dim"}});
    return cases;
}

std::string CaseName(const testing::TestParamInfo<SCase>& info)
{
    std::string strName = Narrow(info.param.m_pszInstrument) + "_" + Narrow(info.param.m_pszTuning) +
                          (info.param.m_nCapo > 0 ? "_capo" + std::to_string(info.param.m_nCapo) : "");
    std::replace(strName.begin(), strName.end(), '-', '_');
    return strName;
}

// One voicing of the book: its name without the label, and its real frets by slot,
// counted from the capo.
struct SEntry
{
    std::wstring m_strSymbol;
    CNeckShape m_neck;
};

class InstrumentBook : public testing::TestWithParam<SCase>
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_types.Parse(GetChordTypesText()));
        std::wstring strError;
        const auto instrument = theory::FindInstrument(GetParam().m_pszInstrument, GetParam().m_pszTuning, strError);
        ASSERT_TRUE(instrument) << Narrow(strError);
        m_instrument = theory::WithCapo(*instrument, GetParam().m_nCapo);
        m_strBook = GenerateInstrumentBook(m_instrument);
        std::istringstream lines(m_strBook);
        for (std::string strLine; std::getline(lines, strLine);)
        {
            if (strLine.empty() || strLine[0] == '#')
                continue;
            const CChord chord(std::wstring(strLine.begin(), strLine.end()), m_instrument.StringCount());
            SEntry entry{WithoutLabel(chord.GetName()), {}};
            for (int nSlot = 0; nSlot < chord.GetStringCount(); ++nSlot)
                entry.m_neck.push_back(NeckFret(chord.GetFret(nSlot), chord.GetPosition()));
            m_entries.push_back(entry);
        }
    }

    std::vector<CNeckShape> VoicingsOf(const std::wstring& strSymbol) const
    {
        std::vector<CNeckShape> voicings;
        for (const SEntry& entry : m_entries)
            if (entry.m_strSymbol == strSymbol)
                voicings.push_back(entry.m_neck);
        return voicings;
    }

    CChordTypeTable m_types;
    theory::SInstrument m_instrument;
    std::string m_strBook;
    std::vector<SEntry> m_entries;
};

TEST_P(InstrumentBook, PassesTheChecker)
{
    const theory::SInstrumentPreset* pPreset = theory::FindInstrumentPreset(m_instrument.m_strName);
    ASSERT_TRUE(pPreset);
    CChordShapeTable shapes(m_types, m_instrument.StringCount());
    if (pPreset->m_pszShapes)
    {
        ASSERT_TRUE(shapes.Parse(GetShapeTableText(pPreset->m_pszShapes))) << Narrow(shapes.ErrorStr());
    }
    const CChordBookChecker checker(m_types, &shapes, m_instrument);
    std::ostringstream report;
    // Three voicings of every name are the six-string guitar's promise; other necks give
    // the rarer types what they allow (the common ones are held to three below).
    const bool bEveryName = m_instrument.m_openPitches == theory::StandardGuitar().m_openPitches;
    for (const SChordBookProblem& problem : checker.CheckFile(m_strBook))
        if (bEveryName || problem.m_strRule != CChordBookChecker::kRuleFew)
            report << Narrow(FormatProblem(problem)) << '\n';
    EXPECT_EQ(report.str(), "");
}

// A songbook prints a fingering for every voicing, so a hand must be able to make each.
TEST_P(InstrumentBook, GivesEveryVoicingAFingeringAHandCanMake)
{
    ASSERT_FALSE(m_entries.empty());
    for (const SEntry& entry : m_entries)
    {
        const std::vector<int> fromLowest(entry.m_neck.rbegin(), entry.m_neck.rend());
        theory::SHandFingering fingering;
        std::wstring strWhy;
        EXPECT_TRUE(theory::FingerShape(fromLowest, fingering, strWhy))
            << Narrow(entry.m_strSymbol) << ": " << Narrow(strWhy);
    }
}

TEST_P(InstrumentBook, SoundsEveryNameItsToneswithTheTuningsOpenStrings)
{
    ASSERT_FALSE(m_entries.empty());
    for (const SEntry& entry : m_entries)
    {
        SChordSymbol symbol;
        ASSERT_TRUE(theory::ParseChordSymbol(m_types, entry.m_strSymbol, symbol)) << Narrow(entry.m_strSymbol);
        std::set<int> intervals;
        int nLowest = 1000;
        for (int nSlot = 0; nSlot < static_cast<int>(entry.m_neck.size()); ++nSlot)
        {
            const int nFret = entry.m_neck[static_cast<std::size_t>(nSlot)];
            if (nFret < 0)
                continue;
            EXPECT_LE(nFret, m_instrument.m_nFrets) << Narrow(entry.m_strSymbol);
            const int nPitch = m_instrument.OpenPitchOfSlot(nSlot) + nFret;
            nLowest = std::min(nLowest, nPitch);
            intervals.insert(theory::PitchClassOf(nPitch - symbol.m_nRootClass));
        }
        if (symbol.m_nBassClass >= 0)
        {
            EXPECT_EQ(theory::PitchClassOf(nLowest), symbol.m_nBassClass) << Narrow(entry.m_strSymbol);
            continue;
        }
        for (const SChordTone& tone : symbol.m_pType->m_tones)
            EXPECT_TRUE(intervals.count(tone.m_nSemitones) > 0 || symbol.m_pType->MayOmit(tone.m_strRole))
                << Narrow(entry.m_strSymbol) << " lacks its " << Narrow(tone.m_strRole);
        for (int nInterval : intervals)
            EXPECT_TRUE(std::any_of(symbol.m_pType->m_tones.begin(), symbol.m_pType->m_tones.end(),
                                    [&](const SChordTone& tone) { return tone.m_nSemitones == nInterval; }))
                << Narrow(entry.m_strSymbol) << " sounds " << nInterval << " semitones above its root";
    }
}

TEST_P(InstrumentBook, HoldsThreeVoicingsOfEveryCommonChord)
{
    for (const theory::SChordBookRoot& root : theory::kChordBookRootSpellings)
        for (const wchar_t* pszType : kCommonTypes)
        {
            const std::wstring strSymbol = root.m_pszName + std::wstring(pszType);
            const std::vector<std::wstring>& few = GetParam().m_few;
            EXPECT_GE(VoicingsOf(strSymbol).size(), std::find(few.begin(), few.end(), pszType) == few.end() ? 3u : 1u)
                << Narrow(strSymbol);
        }
}

TEST_P(InstrumentBook, OpensEachChordWithTheCuratedShape)
{
    const theory::SInstrumentPreset* pPreset = theory::FindInstrumentPreset(m_instrument.m_strName);
    ASSERT_TRUE(pPreset);
    if (!pPreset->m_pszShapes)
        GTEST_SKIP() << "players have no standard shapes of the " << Narrow(m_instrument.m_strName);
    // Moved by a capo or tuned down as a whole, the shape of the chord that many
    // semitones lower opens each chord; in another tuning, the shape where it still
    // spells the chord by the checker.
    // A tuning's own table opens its chords before the instrument's, from the capo up.
    const std::optional<int> nShift = theory::UsualTuningShift(m_instrument);
    CChordShapeTable shapes(m_types, m_instrument.StringCount());
    ASSERT_TRUE(shapes.Parse(GetShapeTableText(pPreset->m_pszShapes))) << Narrow(shapes.ErrorStr());
    CChordShapeTable tuningShapes(m_types, m_instrument.StringCount());
    const theory::STuningPreset* pTuning = theory::FindTuningPreset(m_instrument);
    ASSERT_TRUE(pTuning);
    if (pTuning->m_pszShapes)
    {
        ASSERT_TRUE(tuningShapes.Parse(GetShapeTableText(pTuning->m_pszShapes))) << Narrow(tuningShapes.ErrorStr());
    }
    const CChordBookChecker checker(m_types, nullptr, m_instrument);
    for (const theory::SChordBookRoot& root : theory::kChordBookRootSpellings)
        for (const SChordType& type : m_types.GetTypes())
        {
            const std::wstring strSymbol = root.m_pszName + type.m_strSuffix;
            const CNeckShape* pTuningFirst =
                tuningShapes.FindFirst(theory::PitchClassOf(root.m_nPitchClass - m_instrument.m_nCapo), type);
            const CNeckShape* pFirst =
                pTuningFirst ? pTuningFirst
                             : shapes.FindFirst(theory::PitchClassOf(root.m_nPitchClass - nShift.value_or(0)), type);
            if (!pFirst)
                continue;
            if (!nShift || pTuningFirst)
            {
                const int nPosition = ShapePosition(*pFirst);
                SChordBookLine line{root.m_pszName, LabelledName(strSymbol, nPosition), nPosition, {},
                                    static_cast<int>(pFirst->size())};
                for (std::size_t nSlot = 0; nSlot < pFirst->size(); ++nSlot)
                    line.m_rows[nSlot] = DiagramRow((*pFirst)[nSlot], nPosition);
                if (!checker.CheckChordLine(FormatChordBookLine(line), 1).empty())
                    continue;
            }
            const std::vector<CNeckShape> voicings = VoicingsOf(strSymbol);
            ASSERT_FALSE(voicings.empty()) << Narrow(strSymbol);
            EXPECT_EQ(Narrow(theory::NeckShapeText(voicings.front())), Narrow(theory::NeckShapeText(*pFirst)))
                << Narrow(strSymbol);
        }
}

INSTANTIATE_TEST_SUITE_P(Presets, InstrumentBook, testing::ValuesIn(Cases()), CaseName);

// The ukulele's and the capo's books as a player reads them: the standard shapes first,
// the chords named for what they sound.
TEST(InstrumentBookFirsts, AreTheShapesPlayersLearnFirst)
{
    struct SFirst
    {
        const wchar_t* m_pszInstrument;
        const wchar_t* m_pszTuning;
        int m_nCapo;
        const wchar_t* m_pszChord;
        const wchar_t* m_pszShape; // from the capo, lowest string first
    };
    const SFirst firsts[] = {
        {L"ukulele", L"standard", 0, L"C", L"0003"},   {L"ukulele", L"standard", 0, L"G", L"0232"},
        {L"ukulele", L"standard", 0, L"Am", L"2000"},  {L"ukulele", L"standard", 0, L"F", L"2010"},
        {L"ukulele", L"standard", 0, L"D7", L"2223"},  {L"baritone-ukulele", L"standard", 0, L"G", L"0003"},
        {L"mandolin", L"standard", 0, L"G", L"0023"},  {L"guitar", L"standard", 2, L"D", L"x32010"},
        {L"guitar", L"standard", 2, L"A", L"320003"},  {L"guitar", L"drop-d", 0, L"C", L"x32010"},
        {L"ukulele", L"standard", 2, L"D", L"0003"},   {L"guitar", L"half-step-down", 0, L"B", L"x32010"},
        // The retuned guitar's chords of its open strings sound them all, the low D too.
        {L"guitar", L"drop-d", 0, L"D", L"000232"},    {L"guitar", L"drop-d", 0, L"Dm", L"000231"},
        {L"guitar", L"drop-d", 0, L"D7", L"000212"},   {L"guitar", L"drop-d", 0, L"Dsus4", L"000233"},
        {L"guitar", L"drop-d", 0, L"D5", L"000xxx"},   {L"guitar", L"drop-d", 0, L"Dmaj7", L"000222"},
        {L"guitar", L"drop-d", 2, L"E", L"000232"},    {L"guitar", L"open-g", 0, L"G", L"000000"},
        {L"guitar", L"open-d", 0, L"D", L"000000"},    {L"guitar", L"open-e", 0, L"E", L"000000"},
        {L"guitar", L"dadgad", 0, L"Dsus4", L"000000"}, {L"guitar", L"dadgad", 0, L"D5", L"000200"},
        {L"guitar", L"dadgad", 0, L"D", L"004200"},
    };
    for (const SFirst& first : firsts)
    {
        std::wstring strError;
        const theory::SInstrument instrument =
            theory::WithCapo(*theory::FindInstrument(first.m_pszInstrument, first.m_pszTuning, strError), first.m_nCapo);
        const std::string strBook = GenerateInstrumentBook(instrument);
        std::istringstream lines(strBook);
        std::wstring strShape;
        for (std::string strLine; strShape.empty() && std::getline(lines, strLine);)
        {
            if (strLine.empty() || strLine[0] == '#')
                continue;
            const CChord chord(std::wstring(strLine.begin(), strLine.end()), instrument.StringCount());
            if (WithoutLabel(chord.GetName()) != first.m_pszChord)
                continue;
            CNeckShape neck;
            for (int nSlot = 0; nSlot < chord.GetStringCount(); ++nSlot)
                neck.push_back(NeckFret(chord.GetFret(nSlot), chord.GetPosition()));
            strShape = theory::NeckShapeText(neck);
        }
        EXPECT_EQ(Narrow(strShape), Narrow(first.m_pszShape))
            << Narrow(first.m_pszInstrument) << " " << Narrow(first.m_pszChord) << " capo " << first.m_nCapo;
    }
}

} // namespace
