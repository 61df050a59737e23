// SPDX-License-Identifier: MIT
#include "chord_namer.h"

#include "chord_types_text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>

namespace
{

std::vector<std::wstring> NamesOf(const CChordNamer& namer, const wchar_t* pFrets, std::int32_t nPosition = 0)
{
    SFingering fingering;
    std::wstring strError;
    EXPECT_TRUE(ParseFingering(pFrets, nPosition, fingering, strError)) << strError;
    std::vector<std::wstring> names;
    for (const SChordName& name : namer.Name(fingering))
        names.push_back(name.m_strName);
    return names;
}

class ChordNamer : public testing::Test
{
protected:
    CChordNamer m_namer;
};

TEST_F(ChordNamer, BuiltInTableIsTheBooksTable)
{
    ASSERT_TRUE(m_namer.IsReady()) << m_namer.ErrorStr();
    std::ifstream in(VELANTRO_CHORD_TYPES, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    EXPECT_EQ(text.str(), GetChordTypesText());
}

struct SFirstCase
{
    const char* m_pName;
    const wchar_t* m_pFrets;
    const wchar_t* m_pFirst;
};

class ChordNamerFirst : public ChordNamer, public testing::WithParamInterface<SFirstCase>
{
};

TEST_P(ChordNamerFirst, CommonShapesComeFirst)
{
    const std::vector<std::wstring> names = NamesOf(m_namer, GetParam().m_pFrets);
    ASSERT_FALSE(names.empty());
    EXPECT_EQ(names.front(), GetParam().m_pFirst) << testing::PrintToString(names);
}

// Shapes with the names players give them.
const SFirstCase kPlayersShapes[] = {
    SFirstCase{"COpen", L"x32010", L"C"},
    SFirstCase{"GOpen", L"320003", L"G"},
    SFirstCase{"GOpenFourFingers", L"320033", L"G"},
    SFirstCase{"DOpen", L"xx0232", L"D"},
    SFirstCase{"AOpen", L"x02220", L"A"},
    SFirstCase{"EOpen", L"022100", L"E"},
    SFirstCase{"FBarre", L"133211", L"F"},
    SFirstCase{"BbBarre", L"x13331", L"Bb"},
    SFirstCase{"DUpTheNeck", L"x,x,12,11,10,10", L"D"},
    SFirstCase{"EmOpen", L"022000", L"Em"},
    SFirstCase{"AmOpen", L"x02210", L"Am"},
    SFirstCase{"DmOpen", L"xx0231", L"Dm"},
    SFirstCase{"FmBarre", L"133111", L"Fm"},
    SFirstCase{"BmBarre", L"x24432", L"Bm"},
    SFirstCase{"CmBarre", L"x35543", L"Cm"},
    SFirstCase{"C7Open", L"x32310", L"C7"},
    SFirstCase{"E7Open", L"020100", L"E7"},
    SFirstCase{"A7Open", L"x02020", L"A7"},
    SFirstCase{"D7Open", L"xx0212", L"D7"},
    SFirstCase{"G7Open", L"320001", L"G7"},
    SFirstCase{"B7Open", L"x21202", L"B7"},
    SFirstCase{"Cmaj7Open", L"x32000", L"Cmaj7"},
    SFirstCase{"Dmaj7Open", L"xx0222", L"Dmaj7"},
    SFirstCase{"Amaj7Open", L"x02120", L"Amaj7"},
    SFirstCase{"Am7Open", L"x02010", L"Am7"},
    SFirstCase{"Em7Open", L"022030", L"Em7"},
    SFirstCase{"Dm7Open", L"xx0211", L"Dm7"},
    SFirstCase{"C9", L"x3233x", L"C9"},
    SFirstCase{"Cm7b5", L"x3434x", L"Cm7b5"},
    SFirstCase{"COverE", L"032010", L"C/E"},
    SFirstCase{"DOverFSharp", L"2x0232", L"D/F#"},
    SFirstCase{"AOverE", L"002220", L"A/E"},
    SFirstCase{"AmOverG", L"302210", L"Am/G"},
    SFirstCase{"EmOverG", L"3x2000", L"Em/G"},
    SFirstCase{"DmOverF", L"1x0231", L"Dm/F"},
    SFirstCase{"EmOverD", L"xx0000", L"Em/D"},
    SFirstCase{"GOverFSharp", L"2x0003", L"G/F#"},
    SFirstCase{"COverD", L"xx0010", L"C/D"},
    SFirstCase{"AmOverCOnTheTrebleStrings", L"xxx555", L"Am/C"},
    SFirstCase{"CShapeAmOverC", L"x32210", L"Am/C"},
    SFirstCase{"BOverDSharp", L"x6444x", L"B/D#"},
    SFirstCase{"FSharpOverASharp", L"6x432x", L"F#/A#"},
    SFirstCase{"EOverGSharp", L"4x2100", L"E/G#"},
    SFirstCase{"EbOverG", L"3x1343", L"Eb/G"},
    SFirstCase{"COverBb", L"x1x010", L"C/Bb"},
    SFirstCase{"Dsus4", L"xx0233", L"Dsus4"},
    SFirstCase{"Dsus2", L"xx0230", L"Dsus2"},
    SFirstCase{"Asus4", L"x02230", L"Asus4"},
    SFirstCase{"Asus2", L"x02200", L"Asus2"},
    SFirstCase{"A7sus4", L"x02030", L"A7sus4"},
    SFirstCase{"Cadd9", L"x32030", L"Cadd9"},
    SFirstCase{"C6", L"x35555", L"C6"},
    SFirstCase{"E6", L"022120", L"E6"},
    SFirstCase{"Cdim", L"x3454x", L"Cdim"},
    SFirstCase{"Bdim7", L"x2313x", L"Bdim7"},
    SFirstCase{"Caug", L"x3211x", L"Caug"},
    SFirstCase{"C5Power", L"x355xx", L"C5"},
    SFirstCase{"E5Power", L"022xxx", L"E5"},
    SFirstCase{"G5Power", L"355xxx", L"G5"},
};

INSTANTIATE_TEST_SUITE_P(Shapes, ChordNamerFirst, testing::ValuesIn(kPlayersShapes),
                         [](const testing::TestParamInfo<SFirstCase>& info) { return std::string(info.param.m_pName); });

// The same notes name both chords, and each shape lists the other.
TEST_F(ChordNamer, SharedNotesRankRootPositionFirst)
{
    const std::vector<std::wstring> am7 = NamesOf(m_namer, L"x02010");
    EXPECT_NE(std::find(am7.begin(), am7.end(), L"C6/A"), am7.end()) << testing::PrintToString(am7);
    // A bass that is a chord tone before one outside the chord: C6/A, then C/A.
    ASSERT_GE(am7.size(), 3u);
    EXPECT_EQ(am7[1], L"C6/A");
    EXPECT_EQ(am7[2], L"C/A");
    const std::vector<std::wstring> c6 = NamesOf(m_namer, L"x32210");
    EXPECT_NE(std::find(c6.begin(), c6.end(), L"Am/C"), c6.end()) << testing::PrintToString(c6);
}

TEST_F(ChordNamer, OmittedFifthRanksBehindAFullChord)
{
    // C E Bb C G: C7 with every tone.
    SFingering fingering;
    std::wstring strError;
    ASSERT_TRUE(ParseFingering(L"x32313", 0, fingering, strError));
    const std::vector<SChordName> names = m_namer.Name(fingering);
    ASSERT_FALSE(names.empty());
    EXPECT_EQ(names.front().m_strName, L"C7");
    EXPECT_EQ(names.front().m_nOmitted, 0);
    // x3231x leaves out the 5th: still C7, with one tone omitted.
    ASSERT_TRUE(ParseFingering(L"x3231x", 0, fingering, strError));
    const std::vector<SChordName> shell = m_namer.Name(fingering);
    ASSERT_FALSE(shell.empty());
    EXPECT_EQ(shell.front().m_strName, L"C7");
    EXPECT_EQ(shell.front().m_nOmitted, 1);
}

TEST_F(ChordNamer, SymmetricChordsListEveryRootWithoutSlash)
{
    // B D F Ab from the low string: dim7 on each of its four notes.
    const std::vector<std::wstring> dim7 = NamesOf(m_namer, L"x2313x");
    for (const wchar_t* pName : {L"Bdim7", L"Ddim7", L"Fdim7", L"Abdim7"})
        EXPECT_NE(std::find(dim7.begin(), dim7.end(), pName), dim7.end()) << pName << testing::PrintToString(dim7);
    EXPECT_EQ(dim7.front(), L"Bdim7");
    EXPECT_EQ(std::count_if(dim7.begin(), dim7.end(),
                            [](const std::wstring& strName) { return strName.find(L"dim7/") != std::wstring::npos; }),
              0);
    // C E G# C E: aug on each of its three notes, C first.
    const std::vector<std::wstring> aug = NamesOf(m_namer, L"x3211x");
    for (const wchar_t* pName : {L"Caug", L"Eaug", L"Abaug"})
        EXPECT_NE(std::find(aug.begin(), aug.end(), pName), aug.end()) << pName << testing::PrintToString(aug);
    EXPECT_EQ(aug.front(), L"Caug");
}

TEST_F(ChordNamer, NoNameForSilenceASingleNoteOrACluster)
{
    EXPECT_TRUE(NamesOf(m_namer, L"xxxxxx").empty());
    EXPECT_TRUE(NamesOf(m_namer, L"x3xxxx").empty());
    EXPECT_TRUE(NamesOf(m_namer, L"x3x5xx").empty()); // C and C an octave up
    EXPECT_TRUE(NamesOf(m_namer, L"x306xx").empty()); // C D C#
}

TEST_F(ChordNamer, PositionMovesTheShape)
{
    // The open A shape of x02220 barred at the third fret: x13331 at position 3 is C.
    EXPECT_EQ(NamesOf(m_namer, L"x13331", 3).front(), L"C");
    // Positions 0 and 1 sound alike.
    EXPECT_EQ(NamesOf(m_namer, L"x32010", 1).front(), L"C");
}

TEST_F(ChordNamer, ReadsNamesBackWhateverTheSpelling)
{
    EXPECT_TRUE(m_namer.SameChord(L"C#m7", L"Dbm7"));
    EXPECT_TRUE(m_namer.SameChord(L"D/F#", L"D/Gb"));
    EXPECT_TRUE(m_namer.SameChord(L"G#", L"Ab"));
    EXPECT_TRUE(m_namer.SameChord(L"C6/9", L"C6/9"));
    EXPECT_FALSE(m_namer.SameChord(L"C6/9", L"C6/D"));
    EXPECT_FALSE(m_namer.SameChord(L"C", L"C/E"));
    EXPECT_FALSE(m_namer.SameChord(L"Cm", L"C"));
    // A bass that is the root is no bass.
    EXPECT_TRUE(m_namer.SameChord(L"C/C", L"C"));
}

// Any table works, also one with types the shipped table lacks.
TEST(ChordNamerTable, NamesFromTheTableItIsGiven)
{
    CChordTypeTable table;
    ASSERT_TRUE(table.Parse("  ; 0:1 4:3 7:5 ; 5 ;\nq ; 0:1 1:b2 ; ;\n")) << testing::PrintToString(table.ErrorStr());
    const CChordNamer namer(table);
    EXPECT_EQ(NamesOf(namer, L"x3xx2x").front(), L"Cq"); // C and the C# above
    // No seventh chords in this table: Am7's notes are only C over a foreign bass A.
    EXPECT_EQ(NamesOf(namer, L"x02010"), std::vector<std::wstring>{L"C/A"});
    EXPECT_TRUE(NamesOf(namer, L"xx2x2x").empty()); // E and A: no type of this table
}

} // namespace
