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

INSTANTIATE_TEST_SUITE_P(Shapes, ChordNamerFirst,
                         testing::Values(SFirstCase{"COpen", L"x32010", L"C"}, SFirstCase{"EmOpen", L"022000", L"Em"},
                                         SFirstCase{"Am7Open", L"x02010", L"Am7"},
                                         SFirstCase{"COverE", L"032010", L"C/E"},
                                         SFirstCase{"DOverFSharp", L"2x0232", L"D/F#"},
                                         SFirstCase{"DOpen", L"xx0232", L"D"}, SFirstCase{"C5Power", L"x355xx", L"C5"},
                                         SFirstCase{"C6", L"x32210", L"C6"}, SFirstCase{"FBarre", L"133211", L"F"},
                                         SFirstCase{"DUpTheNeck", L"x,x,12,11,10,10", L"D"}),
                         [](const testing::TestParamInfo<SFirstCase>& info) { return std::string(info.param.m_pName); });

// The same notes name both chords: the one whose root is the bass comes first.
TEST_F(ChordNamer, SharedNotesRankRootPositionFirst)
{
    const std::vector<std::wstring> am7 = NamesOf(m_namer, L"x02010");
    EXPECT_NE(std::find(am7.begin(), am7.end(), L"C6/A"), am7.end()) << testing::PrintToString(am7);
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
