// SPDX-License-Identifier: MIT
#include "diagram_labels.h"

#include "chord.h"

#include <gtest/gtest.h>

namespace
{

struct SLabelCase
{
    const char* m_pName;
    const wchar_t* m_pLine;
    EDiagramLabels m_eLabels;
    std::vector<std::wstring> m_fromLow; // from the low E string
    std::vector<int> m_openPitches = {}; // as tuned; none: the standard guitar
};

class StringLabel : public testing::TestWithParam<SLabelCase>
{
};

TEST_P(StringLabel, UnderEachString)
{
    const SLabelCase& c = GetParam();
    std::vector<std::wstring> labels = StringLabels(CChord(c.m_pLine), c.m_eLabels, c.m_openPitches);
    std::reverse(labels.begin(), labels.end());
    EXPECT_EQ(labels, c.m_fromLow);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StringLabel,
    testing::Values(
        SLabelCase{"NotesOfC", L"C;C;0;-1,3,2,0,1,0", EDiagramLabels::Notes, {L"", L"C", L"E", L"G", L"C", L"E"}},
        SLabelCase{"IntervalsOfC", L"C;C;0;-1,3,2,0,1,0", EDiagramLabels::Intervals, {L"", L"R", L"3", L"5", L"R", L"3"}},
        SLabelCase{"FingersOfC", L"C;C;0;-1,3,2,0,1,0", EDiagramLabels::Fingers, {L"", L"3", L"2", L"", L"1", L""}},
        SLabelCase{"ESpellsItsThirdSharp", L"E;E;0;0,2,2,1,0,0", EDiagramLabels::Notes,
                   {L"E", L"B", L"E", L"G#", L"B", L"E"}},
        SLabelCase{"BbSpellsWithFlats", L"Bb;Bb7 (1fr);1;-1,1,3,1,3,1", EDiagramLabels::Notes,
                   {L"", L"Bb", L"F", L"Ab", L"D", L"F"}},
        SLabelCase{"SeventhFromAPosition", L"C;C7 (3fr);3;-1,1,3,1,3,1", EDiagramLabels::Intervals,
                   {L"", L"R", L"5", L"b7", L"3", L"5"}},
        SLabelCase{"SlashBass", L"D;D/F#;0;2,-1,0,2,3,2", EDiagramLabels::Intervals, {L"3", L"", L"R", L"5", L"R", L"3"}},
        SLabelCase{"FingersOfF", L"F;F;0;1,3,3,2,1,1", EDiagramLabels::Fingers, {L"1", L"3", L"4", L"2", L"1", L"1"}},
        SLabelCase{"NoChordNoNotes", L"X;Xyz;0;-1,3,2,0,1,0", EDiagramLabels::Notes, {L"", L"", L"", L"", L"", L""}},
        // Drop D (D2 A2 D3 G3 B3 E4), and the standard tuning under a capo at 2.
        SLabelCase{"NotesInDropD", L"D;D;0;0,0,0,2,3,2", EDiagramLabels::Notes, {L"D", L"A", L"D", L"A", L"D", L"F#"},
                   {38, 45, 50, 55, 59, 64}},
        SLabelCase{"IntervalsAboveACapo", L"C;C;0;-1,1,3,3,3,1", EDiagramLabels::Intervals,
                   {L"", L"R", L"5", L"R", L"3", L"5"}, {42, 47, 52, 57, 61, 66}},
        SLabelCase{"NoRowNoLabels", L"C;C;0;-1,3,2,0,1,0", EDiagramLabels::None, {L"", L"", L"", L"", L"", L""}}),
    [](const testing::TestParamInfo<SLabelCase>& info) { return std::string(info.param.m_pName); });

// On another instrument the notes are its strings' own: a re-entrant ukulele's high G,
// a drop-D low string, a capo's raised strings, a seventh string; the row has a label
// for each of its strings.
TEST(StringLabel, OfTheInstrumentsStrings)
{
    struct SCase
    {
        const char* m_pName;
        const wchar_t* m_pLine;
        int m_nStrings;
        std::vector<int> m_openPitches; // MIDI, low to high
        EDiagramLabels m_eLabels;
        std::vector<std::wstring> m_fromLow;
    };
    const SCase cases[] = {
        {"ukulele C", L"C;C;0;0,0,0,3", 4, {67, 60, 64, 69}, EDiagramLabels::Notes, {L"G", L"C", L"E", L"C"}},
        {"ukulele Am intervals", L"A;Am;0;2,0,0,0", 4, {67, 60, 64, 69}, EDiagramLabels::Intervals,
         {L"R", L"b3", L"5", L"R"}},
        {"ukulele fingers", L"F;F;0;2,0,1,0", 4, {67, 60, 64, 69}, EDiagramLabels::Fingers, {L"2", L"", L"1", L""}},
        {"drop D", L"D;D;0;0,0,0,2,3,2", 6, {38, 45, 50, 55, 59, 64}, EDiagramLabels::Notes,
         {L"D", L"A", L"D", L"A", L"D", L"F#"}},
        {"capo 2, the F shape sounding G", L"G;G;0;1,3,3,2,1,1", 6, {42, 47, 52, 57, 61, 66}, EDiagramLabels::Notes,
         {L"G", L"D", L"G", L"B", L"D", L"G"}},
        {"seven strings", L"E;E;0;-1,0,2,2,1,0,0", 7, {47, 52, 57, 62, 67, 71, 76}, EDiagramLabels::Notes,
         {L"", L"E", L"B", L"E", L"G#", L"B", L"E"}},
    };
    for (const SCase& c : cases)
    {
        std::vector<std::wstring> labels = StringLabels(CChord(c.m_pLine, c.m_nStrings), c.m_eLabels, c.m_openPitches);
        std::reverse(labels.begin(), labels.end());
        EXPECT_EQ(labels, c.m_fromLow) << c.m_pName;
    }
}

TEST(DiagramOptions, NamesAsTheCommandLineGivesThem)
{
    EDiagramStyle eStyle = EDiagramStyle::Pocket;
    EXPECT_TRUE(ParseDiagramStyle("songbook", eStyle));
    EXPECT_EQ(eStyle, EDiagramStyle::Songbook);
    EXPECT_TRUE(ParseDiagramStyle("pocket", eStyle));
    EXPECT_EQ(eStyle, EDiagramStyle::Pocket);
    EXPECT_FALSE(ParseDiagramStyle("Songbook", eStyle));
    EDiagramLabels eLabels = EDiagramLabels::None;
    for (const auto& [pName, eWanted] : {std::pair{"fingers", EDiagramLabels::Fingers},
                                          std::pair{"notes", EDiagramLabels::Notes},
                                          std::pair{"intervals", EDiagramLabels::Intervals},
                                          std::pair{"none", EDiagramLabels::None}})
    {
        EXPECT_TRUE(ParseDiagramLabels(pName, eLabels)) << pName;
        EXPECT_EQ(eLabels, eWanted) << pName;
    }
    EXPECT_FALSE(ParseDiagramLabels("", eLabels));
}

} // namespace
