// SPDX-License-Identifier: MIT
#include "chord_shape_table.h"

#include "note_names.h"
#include "refused_lines.h"

#include <gtest/gtest.h>

#include <string>

namespace
{

CNeckShape Shape(const char* pszShape)
{
    CNeckShape shape{};
    EXPECT_TRUE(theory::ParseNeckShape(pszShape, shape)) << pszShape;
    return shape;
}

class ChordShapeTable : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_types.LoadFile(VELANTRO_CHORD_TYPES)) << m_types.ErrorStr();
    }

    const SChordType& Type(const wchar_t* pszSuffix) const
    {
        const SChordType* pType = m_types.FindType(pszSuffix);
        EXPECT_NE(pType, nullptr) << pszSuffix;
        return pType ? *pType : m_types.GetTypes()[0];
    }

    CChordTypeTable m_types;
};

TEST(NeckShape, ReadsAndWritesTheShapesAsPlayersWriteThem)
{
    CNeckShape shape{};
    ASSERT_TRUE(theory::ParseNeckShape("x13331", shape));
    EXPECT_EQ(shape, (CNeckShape{1, 3, 3, 3, 1, -1})); // by slot, high E first
    ASSERT_TRUE(theory::ParseNeckShape("(10)(12)(12)(11)(10)(10)", shape));
    EXPECT_EQ(shape[5], 10);
    EXPECT_EQ(shape[2], 11);
    EXPECT_EQ(theory::NeckShapeText(shape), L"(10)(12)(12)(11)(10)(10)");
    for (const char* pszBad : {"x1333", "x133311", "x1333y", "(1)13331", "(10x13331", ""})
        EXPECT_FALSE(theory::ParseNeckShape(pszBad, shape)) << pszBad;
}

TEST_F(ChordShapeTable, MovesAFormToEveryRootBetweenTheFirstAndTwelfthFret)
{
    CChordShapeTable shapes(m_types);
    ASSERT_TRUE(shapes.Parse("# E-shape and A-shape\nform ; F ; 133211\nform ; Bb ; x13331\nfirst ; G#m ; 466444\n"
                             "slash ; D/F# ; 2x0232\n"))
        << shapes.ErrorStr();
    const std::vector<CNeckShape> atE = shapes.FormsAt(4, Type(L""));
    ASSERT_EQ(atE.size(), 2u);
    EXPECT_EQ(atE[0], Shape("(12)(14)(14)(13)(12)(12)")); // not below the nut
    EXPECT_EQ(atE[1], Shape("x79997"));
    const std::vector<CNeckShape> atA = shapes.FormsAt(9, Type(L""));
    EXPECT_EQ(atA[0], Shape("577655"));
    EXPECT_EQ(atA[1], Shape("x(12)(14)(14)(14)(12)"));
    EXPECT_TRUE(shapes.FormsAt(9, Type(L"m")).empty());

    // One first holds for both spellings of a root.
    ASSERT_NE(shapes.FindFirst(8, Type(L"m")), nullptr);
    EXPECT_EQ(*shapes.FindFirst(8, Type(L"m")), Shape("466444"));
    EXPECT_EQ(shapes.FindFirst(8, Type(L"")), nullptr);
    ASSERT_NE(shapes.FindSlash(L"D/F#"), nullptr);
    EXPECT_EQ(shapes.FindSlash(L"D/F#")->m_symbol.m_nBassClass, 6);
    EXPECT_EQ(shapes.FindSlash(L"D/Gb"), nullptr);
}

TEST_F(ChordShapeTable, RefusesMalformedLinesNamingTheLine)
{
    ExpectRefusedAtLine3(
        "first ; Am ; x02210\nslash ; D/F# ; 2x0232\n",
        {
            {"first ; C ; x32010 ; x", L"three fields"},
            {"first ; Cblues ; x32010", L"no chord"},
            {"first ; C ; x3201", L"six frets"},
            {"first ; Am ; x02210", L"second first"},
            {"form ; C ; x32010", L"every string"},
            {"slash ; C ; x32010", L"names its bass"},
            {"first ; C/E ; 032010", L"only a slash"},
            {"barre ; C ; x35553", L"unknown kind"},
            {"slash ; D/F# ; 2x0232", L"listed twice"},
            {"alternate ; G/B ; x20003", L"follows its slash chord"},
        },
        [&] { return CChordShapeTable(m_types); },
        [](const CChordShapeTable& shapes) { return shapes.GetSlashChords().empty(); });
    CChordShapeTable shapes(m_types);
    EXPECT_FALSE(shapes.LoadFile("no/such/chord_shapes.txt"));
}

TEST_F(ChordShapeTable, ShippedTableGivesEveryCommonChordItsStandardFirst)
{
    CChordShapeTable shapes(m_types);
    ASSERT_TRUE(shapes.LoadFile(VELANTRO_CHORD_SHAPES)) << shapes.ErrorStr();
    for (const wchar_t* pszSuffix : {L"", L"m", L"7", L"m7", L"maj7", L"sus2", L"sus4", L"add9", L"6", L"9", L"dim",
                                     L"dim7", L"aug", L"m7b5", L"5"})
        for (int nRoot = 0; nRoot < 12; ++nRoot)
            EXPECT_NE(shapes.FindFirst(nRoot, Type(pszSuffix)), nullptr) << theory::kChordBookRoots[nRoot] << pszSuffix;

    // The shapes a method book shows first.
    struct SCase
    {
        int m_nRoot;
        const wchar_t* m_pszSuffix;
        const char* m_pszShape;
    };
    const SCase cases[] = {
        {10, L"", "x13331"},    {11, L"m", "x24432"},    {5, L"7", "131211"},     {6, L"m7", "242222"},
        {5, L"maj7", "xx3210"}, {9, L"sus4", "x02230"},  {0, L"add9", "x32030"},  {0, L"9", "x32333"},
        {0, L"dim7", "x3424x"}, {0, L"aug", "x3211x"},   {6, L"6", "2x132x"},     {8, L"aug", "4x211x"},
        {0, L"", "x32010"},     {7, L"", "320003"},      {4, L"m", "022000"},     {2, L"7", "xx0212"},
    };
    for (const SCase& c : cases)
        EXPECT_EQ(theory::NeckShapeText(*shapes.FindFirst(c.m_nRoot, Type(c.m_pszSuffix))),
                  std::wstring(c.m_pszShape, c.m_pszShape + std::char_traits<char>::length(c.m_pszShape)))
            << theory::kChordBookRoots[c.m_nRoot] << c.m_pszSuffix;

    EXPECT_GE(shapes.GetSlashChords().size(), 25u);
    for (const wchar_t* pszName : {L"C/E", L"C/G", L"C/B", L"D/F#", L"D/A", L"D/C", L"G/B", L"G/D", L"G/F", L"Am/G",
                                   L"Am/C", L"Am/E", L"F/C", L"F/A", L"E/G#", L"A/C#", L"A/E", L"Em/D", L"Em/B",
                                   L"Dm/F"})
        EXPECT_NE(shapes.FindSlash(pszName), nullptr) << pszName;
    EXPECT_EQ(theory::NeckShapeText(shapes.FindSlash(L"D/F#")->m_first), L"2x0232");
}

TEST_F(ChordShapeTable, ListsTheOpenAlternatesThatSongbooksPrintBesideTheFirst)
{
    CChordShapeTable shapes(m_types);
    ASSERT_TRUE(shapes.Parse("first ; G ; 320003\nalternate ; G ; 320033\nalternate ; Em7 ; 022030\n"
                             "alternate ; Em7 ; 022033\nalternate ; Bbadd9 ; x10311\nslash ; D/F# ; 2x0232\n"
                             "alternate ; D/F# ; 200232\n"))
        << shapes.ErrorStr();
    EXPECT_EQ(shapes.AlternatesOf(7, Type(L"")), (std::vector<CNeckShape>{Shape("320033")}));
    EXPECT_EQ(shapes.AlternatesOf(4, Type(L"m7")), (std::vector<CNeckShape>{Shape("022030"), Shape("022033")}));
    // One alternate holds for both spellings of a root: A#add9 as Bbadd9.
    EXPECT_EQ(shapes.AlternatesOf(10, Type(L"add9")), (std::vector<CNeckShape>{Shape("x10311")}));
    EXPECT_TRUE(shapes.AlternatesOf(7, Type(L"m")).empty());
    EXPECT_EQ(*shapes.FindFirst(7, Type(L"")), Shape("320003")); // the first stays first
    ASSERT_NE(shapes.FindSlash(L"D/F#"), nullptr);
    EXPECT_EQ(shapes.FindSlash(L"D/F#")->m_alternates, (std::vector<CNeckShape>{Shape("200232")}));
}

} // namespace
