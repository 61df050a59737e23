// SPDX-License-Identifier: MIT
#include "chord_book_line.h"

#include "chord.h"

#include <gtest/gtest.h>

#include <string>

namespace
{

struct SRoundTrip
{
    const char* m_pszCase;
    SChordBookLine m_line;
    const wchar_t* m_pszText;
};

// Every line the tools write reads back through CChord as it was written.
const SRoundTrip kRoundTrips[] = {
    {"OpenShapeAtTheNut", {L"C", L"C", 0, {0, 1, 0, 2, 3, -1}}, L"C;C;0;-1,3,2,0,1,0"},
    {"BarreWithItsLabel", {L"C", LabelledName(L"C", 3), 3, {1, 3, 3, 3, 1, -1}}, L"C;C (3fr);3;-1,1,3,3,3,1"},
    {"TwoDigitPosition", {L"Bb", LabelledName(L"Bbm7b5", 12), 12, {-1, 1, 2, 1, -1, -1}},
     L"Bb;Bbm7b5 (12fr);12;-1,-1,1,2,1,-1"},
    {"SlashChord", {L"D", L"D/F#", 0, {2, 3, 2, 0, -1, 2}}, L"D;D/F#;0;2,-1,0,2,3,2"},
    {"SlashChordUpTheNeck", {L"A", LabelledName(L"Am/G", 5), 5, {1, 1, 3, 3, 1, 3}},
     L"A;Am/G (5fr);5;3,1,3,3,1,1"},
    {"SixNineIsNoSlash", {L"C", LabelledName(L"C6/9", 2), 2, {2, 2, 1, 1, 2, -1}}, L"C;C6/9 (2fr);2;-1,2,1,1,2,2"},
    {"EveryStringMuted", {L"E", L"E", 0, {-1, -1, -1, -1, -1, -1}}, L"E;E;0;-1,-1,-1,-1,-1,-1"},
};

class ChordBookLineRoundTrip : public testing::TestWithParam<SRoundTrip>
{
};

TEST_P(ChordBookLineRoundTrip, FormatsALineThatCChordReadsBack)
{
    const SChordBookLine& line = GetParam().m_line;
    const std::wstring strText = FormatChordBookLine(line);
    EXPECT_EQ(strText, GetParam().m_pszText);
    const CChord chord(strText);
    EXPECT_EQ(chord.GetRoot(), line.m_strRoot);
    EXPECT_EQ(chord.GetName(), line.m_strName);
    EXPECT_EQ(chord.GetLabel(), BaseFretLabel(line.m_nPosition));
    EXPECT_EQ(chord.GetPosition(), line.m_nPosition);
    for (int nSlot = 0; nSlot < CChord::kStringCount; ++nSlot)
        EXPECT_EQ(chord.GetFret(nSlot), line.m_rows[static_cast<std::size_t>(nSlot)]) << "slot " << nSlot;
    EXPECT_EQ(WithoutLabel(chord.GetName()) + (line.m_nPosition > 0 ? L" (" + chord.GetLabel() + L")" : L""),
              line.m_strName);
}

INSTANTIATE_TEST_SUITE_P(Lines, ChordBookLineRoundTrip, testing::ValuesIn(kRoundTrips),
                         [](const testing::TestParamInfo<SRoundTrip>& info) { return info.param.m_pszCase; });

TEST(ChordBookLine, WritesTheBaseFretLabelAboveTheNutOnly)
{
    EXPECT_EQ(BaseFretLabel(3), L"3fr");
    EXPECT_EQ(BaseFretLabel(10), L"10fr");
    EXPECT_EQ(BaseFretLabel(0), L"");
    EXPECT_EQ(LabelledName(L"Cm7", 8), L"Cm7 (8fr)");
    EXPECT_EQ(LabelledName(L"Cm7", 0), L"Cm7");
}

TEST(ChordBookLine, ReadsTheLabelBetweenTheFirstParentheses)
{
    struct SCase
    {
        const wchar_t* m_pszName;
        const wchar_t* m_pszLabel;
    };
    const SCase cases[] = {
        {L"C (3fr)", L"3fr"}, {L"Cm(maj7)", L"maj7"}, {L"C (3fr) (5fr)", L"3fr"}, {L"C", L""},
        {L"B)", L"B"},        {L"Bb (5", L""},        {L"C)x(", L""},           {L"()", L""},
    };
    for (const SCase& c : cases)
    {
        EXPECT_EQ(LabelOf(c.m_pszName), c.m_pszLabel) << testing::PrintToString(std::wstring(c.m_pszName));
        // As CChord keeps it.
        EXPECT_EQ(CChord(std::wstring(L"C;") + c.m_pszName + L";0;0,0,0,0,0,0").GetLabel(), c.m_pszLabel);
    }
}

TEST(ChordBookLine, DropsTheBaseFretLabel)
{
    EXPECT_EQ(WithoutLabel(L"C (3fr)"), L"C");
    EXPECT_EQ(WithoutLabel(L"Cm7b5 (10fr)"), L"Cm7b5");
    EXPECT_EQ(WithoutLabel(L"C/E (5fr)"), L"C/E");
    EXPECT_EQ(WithoutLabel(L"C (5fr)/E"), L"C/E");
    EXPECT_EQ(WithoutLabel(L"Am"), L"Am");
}

TEST(ChordBookLine, TellsVoicingsOfOneNameApartByTheirForm)
{
    EXPECT_EQ(FormedName(LabelledName(L"C7", 3), L"3-string"), L"C7 (3fr), 3-string");
    EXPECT_EQ(FormedName(L"G", L"4-finger"), L"G, 4-finger");
    EXPECT_EQ(FormedName(L"G", L""), L"G");
    EXPECT_EQ(FormOf(L"C7 (3fr), 3-string"), L"3-string");
    EXPECT_EQ(FormOf(L"C7 (3fr)"), L"");
    EXPECT_EQ(WithoutForm(L"G, 4-finger"), L"G");
    // The form goes with the label: what is left is the chord symbol.
    EXPECT_EQ(WithoutLabel(L"C7 (3fr), 3-string"), L"C7");
    EXPECT_EQ(WithoutLabel(L"D/F#, 6-string"), L"D/F#");
    EXPECT_EQ(WithoutLabel(L"Am/G (5fr), root-6"), L"Am/G");
    // The label stays the part in the first parentheses, as the window draws it.
    EXPECT_EQ(CChord(L"C;C7 (3fr), 3-string;3;-1,1,-1,1,3,-1").GetLabel(), L"3fr");

    for (const wchar_t* pszForm : {L"3-string", L"root-6", L"F#-on-top", L"shape-x30013", L"shape-x-10-12-12-11-10"})
        EXPECT_TRUE(IsChordForm(pszForm)) << testing::PrintToString(std::wstring(pszForm));
    // A chord type in parentheses, a blank, a leading hyphen: no form.
    for (const wchar_t* pszForm : {L"maj7", L"add9", L"b5", L"-5", L"4 strings", L"", L"3fr", L"x(10)-1"})
        EXPECT_FALSE(IsChordForm(pszForm)) << testing::PrintToString(std::wstring(pszForm));
}

TEST(ChordBookLine, MovesFretsBetweenTheNeckAndTheDiagramsRows)
{
    EXPECT_EQ(NeckFret(1, 3), 3);
    EXPECT_EQ(NeckFret(3, 3), 5);
    EXPECT_EQ(NeckFret(2, 0), 2);
    EXPECT_EQ(NeckFret(2, 1), 2);
    EXPECT_EQ(NeckFret(0, 5), 0);
    EXPECT_EQ(NeckFret(-1, 5), -1);
    for (int nPosition : {0, 1, 3, 12})
        for (int nRow : {-1, 0, 1, 2, 5})
            EXPECT_EQ(DiagramRow(NeckFret(nRow, nPosition), nPosition), nRow) << nRow << " at " << nPosition;
}

} // namespace
