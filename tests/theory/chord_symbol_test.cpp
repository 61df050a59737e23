// SPDX-License-Identifier: MIT
#include "chord_symbol.h"

#include "chord_types_text.h"

#include <gtest/gtest.h>

#include <string>

namespace
{

using namespace theory;

TEST(ChordSymbol, ReadsRootTypeAndBassAsASongbookWritesThem)
{
    CChordTypeTable types;
    ASSERT_TRUE(types.Parse(" ; 0:1 4:3 7:5 ; 5 ;\nm ; 0:1 3:b3 7:5 ; 5 ;\n6/9 ; 0:1 4:3 7:5 9:6 2:9 ; 5 ;\n"));
    struct SCase
    {
        const wchar_t* m_pszName;
        bool m_bSpelled;
        int m_nRootClass;
        const wchar_t* m_pszSuffix;
        int m_nBassClass;
    };
    const SCase cases[] = {
        {L"C", true, 0, L"", -1},        {L"G#m", true, 8, L"m", -1},   {L"Abm", true, 8, L"m", -1},
        {L"Db", true, 1, L"", -1},       {L"D/F#", true, 2, L"", 6},    {L"Am/G", true, 9, L"m", 7},
        {L"C6/9", true, 0, L"6/9", -1},  {L"C6/9/E", true, 0, L"6/9", 4}, {L"Cb", true, 11, L"", -1},
        {L"H", false, -1, L"", -1},      {L"Cmaj", false, 0, L"", -1},  {L"C/H", false, 0, L"", -1},
        {L"", false, -1, L"", -1},       {L"cm", false, -1, L"", -1},
    };
    for (const SCase& c : cases)
    {
        SChordSymbol symbol;
        EXPECT_EQ(ParseChordSymbol(types, c.m_pszName, symbol), c.m_bSpelled) << c.m_pszName;
        if (!c.m_bSpelled)
            continue;
        EXPECT_EQ(symbol.m_nRootClass, c.m_nRootClass) << c.m_pszName;
        EXPECT_EQ(symbol.m_pType->m_strSuffix, c.m_pszSuffix) << c.m_pszName;
        EXPECT_EQ(symbol.m_nBassClass, c.m_nBassClass) << c.m_pszName;
    }
}

// The spelling table built into the program, as the namer reads names with it.
class BuiltInChordSymbol : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_types.Parse(GetChordTypesText())) << testing::PrintToString(m_types.ErrorStr());
    }

    CChordTypeTable m_types;
};

TEST_F(BuiltInChordSymbol, TakesTheLongestSuffixSoThatSixNineIsNoSlashChord)
{
    struct SCase
    {
        const wchar_t* m_pszName;
        const wchar_t* m_pszSuffix;
        int m_nBassClass;
    };
    const SCase cases[] = {
        {L"Bb6/9/D", L"6/9", 2}, {L"C6/9", L"6/9", -1}, {L"C6/D", L"6", 2},   {L"Cm6/9", L"m6/9", -1},
        {L"C7#5b9", L"7#5b9", -1}, {L"Cmaj7#11", L"maj7#11", -1}, {L"C\u266fm7", L"m7", -1}, {L"Am7/G", L"m7", 7},
    };
    for (const SCase& c : cases)
    {
        SChordSymbol symbol;
        ASSERT_TRUE(ParseChordSymbol(m_types, c.m_pszName, symbol)) << c.m_pszName;
        EXPECT_EQ(symbol.m_pType->m_strSuffix, c.m_pszSuffix) << c.m_pszName;
        EXPECT_EQ(symbol.m_nBassClass, c.m_nBassClass) << c.m_pszName;
    }
    SChordSymbol symbol;
    for (const wchar_t* pszBad : {L"Cxyz", L"C/H", L"C/", L"C6/9/", L"Cmin7", L"cm"})
        EXPECT_FALSE(ParseChordSymbol(m_types, pszBad, symbol)) << pszBad;
}

TEST(ChordSymbolAlias, GivesTheBookSpellingOfATypedType)
{
    struct SCase
    {
        const wchar_t* m_pszTyped;
        const wchar_t* m_pszBook;
    };
    const SCase cases[] = {
        {L"min7", L"m7"},    {L"mi7", L"m7"},      {L"-7", L"m7"},        {L"M7", L"maj7"},   {L"\u03947", L"maj7"},
        {L"\u0394", L"maj7"}, {L"\u22067", L"maj7"}, {L"ma7", L"maj7"},   {L"mM7", L"mmaj7"}, {L"m(maj7)", L"mmaj7"},
        {L"-\u03947", L"mmaj7"}, {L"maj", L""},     {L"M", L""},           {L"sus", L"sus4"},  {L"7sus", L"7sus4"},
        {L"+", L"aug"},      {L"+7", L"7#5"},      {L"aug7", L"7#5"},     {L"\u00B0", L"dim"}, {L"o", L"dim"},
        {L"\u00B07", L"dim7"}, {L"\u00F8", L"m7b5"}, {L"\u00F87", L"m7b5"}, {L"7\u266F9", L"7#9"}, {L"7\u266D9", L"7b9"},
        {L"m7", L"m7"},      {L"", L""},           {L"mix", L"mix"},     {L"6/9", L"6/9"},
        {L"2", L"sus2"},     {L"add2", L"add9"},   {L"69", L"6/9"},      {L"m69", L"m6/9"},  {L"7+5", L"7#5"},
        {L"7-5", L"7b5"},    {L"m7-5", L"m7b5"},   {L"7-9", L"7b9"},     {L"Maj7", L"maj7"}, {L"maj7/E", L"maj7/E"},
        {L"m/Bb", L"m/Bb"},  {L"M7/G#", L"maj7/G#"}, {L"6/9/D", L"6/9/D"},
    };
    for (const SCase& c : cases)
        EXPECT_EQ(NormalizeChordType(c.m_pszTyped), c.m_pszBook) << testing::PrintToString(std::wstring(c.m_pszTyped));
}

TEST_F(BuiltInChordSymbol, SpellsTheNotesOfAChordFromItsRootAndType)
{
    struct SCase
    {
        const wchar_t* m_pszRoot;
        const wchar_t* m_pszSuffix;
        int m_nPitchClass;
        const wchar_t* m_pszNote;
    };
    const SCase cases[] = {
        {L"E", L"", 8, L"G#"},    // E major's third, not Ab
        {L"B", L"", 3, L"D#"},    // the bass of B/D#, not Eb
        {L"F#", L"", 10, L"A#"},  // F#/A#
        {L"Db", L"", 5, L"F"},    {L"Db", L"", 8, L"Ab"},
        {L"C", L"", 10, L"Bb"},   // C/Bb: no tone of the triad, the usual b7
        {L"G", L"", 6, L"F#"},    // G/F#
        {L"C", L"dim7", 9, L"Bbb"}, {L"C", L"aug", 8, L"G#"}, {L"A", L"7#11", 3, L"D#"},
        {L"Eb", L"m", 6, L"Gb"},  {L"C", L"7#9", 3, L"D#"}, {L"C", L"m", 3, L"Eb"},
    };
    for (const SCase& c : cases)
    {
        SNoteName root;
        ASSERT_GT(ParseNoteName(c.m_pszRoot, root), 0u);
        const SChordType* pType = m_types.FindType(c.m_pszSuffix);
        ASSERT_NE(pType, nullptr) << testing::PrintToString(std::wstring(c.m_pszSuffix));
        EXPECT_EQ(SpellInChord(c.m_nPitchClass, root, *pType).Text(), c.m_pszNote)
            << testing::PrintToString(std::wstring(c.m_pszRoot) + c.m_pszSuffix);
    }
}

} // namespace
