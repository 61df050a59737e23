// SPDX-License-Identifier: MIT
#include "chord_type_table.h"

#include "refused_lines.h"

#include <gtest/gtest.h>

#include <string>

namespace
{

TEST(ChordTypeTable, ReadsTypesWithTonesOmissionsAndOptions)
{
    CChordTypeTable table;
    ASSERT_TRUE(table.Parse("# comment\n"
                            "       ; 0:1 4:3 7:5 ; 5 ;\n"
                            "\n"
                            "dim7 ; 0:1 3:b3 6:b5 9:bb7 ; ; inversion inner-mute\r\n"
                            "13 ; 0:1 4:3 7:5 10:b7 2:9 9:13 ; 5 9\n"))
        << table.ErrorStr();
    const auto& types = table.GetTypes();
    ASSERT_EQ(types.size(), 3u);
    EXPECT_EQ(types[0].m_strSuffix, L"");
    EXPECT_EQ(types[0].m_tones.size(), 3u);
    EXPECT_TRUE(types[0].MayOmit(L"5"));
    EXPECT_FALSE(types[0].MayOmit(L"3"));
    EXPECT_FALSE(types[0].m_bInversion);
    EXPECT_TRUE(types[1].m_bInversion);
    EXPECT_TRUE(types[1].m_bInnerMute);
    EXPECT_EQ(types[1].m_tones[3].m_nSemitones, 9);
    EXPECT_EQ(types[1].m_tones[3].m_strRole, L"bb7");
    EXPECT_TRUE(types[2].MayOmit(L"9"));
    EXPECT_EQ(table.FindType(L"13"), &types[2]);
    EXPECT_EQ(table.FindType(L"m"), nullptr);
}

TEST(ChordTypeTable, RefusesMalformedLinesNamingTheLine)
{
    ExpectRefusedAtLine3(
        "# head\nm ; 0:1 3:b3 ; ;\n",
        {
            {"x ; 0:1 4:3 ; ; ; extra", L"four fields"},
            {"x ; 0:1 4-3 ;  ;", L"semitones:role"},
            {"x ; 0:1 :3 ;  ;", L"semitones:role"},
            {"x ; 4:3 0:1 ;  ;", L"begin with the root"},
            {"x ; 0:1 4:3 4:b4 ;  ;", L"listed twice"},
            {"x ; 0:1 12:8 ;  ;", L"within one octave"},
            {"x ; 0:1 4:3 ; 5 ;", L"not a tone"},
            {"x ; 0:1 4:3 ; ; barre", L"unknown option"},
            {"x (5) ; 0:1 4:3 ; ;", L"parenthesis"},
            {"x ; 0:1 3:3 ; ;", L"interval of its semitones"},
            {"x ; 0:1 4:x3 ; ;", L"interval of its semitones"},
        },
        [] { return CChordTypeTable(); }, [](const CChordTypeTable& table) { return table.GetTypes().empty(); });
    CChordTypeTable table;
    EXPECT_FALSE(table.Parse("m ; 0:1 3:b3 ; ;\nm ; 0:1 3:b3 7:5 ; ;\n"));
    EXPECT_FALSE(table.Parse("# only comments\n"));
    EXPECT_FALSE(table.LoadFile("no/such/chord_types.txt"));
}

TEST(ChordTypeTable, ShippedTableHoldsTheTypesPlayersAskFor)
{
    CChordTypeTable table;
    ASSERT_TRUE(table.LoadFile(VELANTRO_CHORD_TYPES));
    EXPECT_GE(table.GetTypes().size(), 40u);
    EXPECT_EQ(table.GetTypes()[0].m_strSuffix, L"");
    for (const wchar_t* pszSuffix :
         {L"m", L"5", L"6", L"m6", L"6/9", L"7", L"maj7", L"m7", L"mmaj7", L"dim", L"dim7", L"m7b5", L"aug",
          L"7#5", L"7b5", L"sus2", L"sus4", L"7sus4", L"9sus4", L"add9", L"madd9", L"9", L"maj9", L"m9", L"7b9",
          L"7#9", L"11", L"m11", L"7#11", L"maj7#11", L"13", L"m13", L"maj13", L"13b9"})
        EXPECT_NE(table.FindType(pszSuffix), nullptr) << pszSuffix;
}

} // namespace
