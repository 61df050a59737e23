// SPDX-License-Identifier: MIT
#include "note_names.h"

#include <gtest/gtest.h>

#include <string>

namespace
{

using namespace theory;

TEST(NoteNames, ReadsEnharmonicSpellings)
{
    struct SCase
    {
        const wchar_t* m_pszText;
        std::size_t m_nRead;
        int m_nPitchClass;
    };
    const SCase cases[] = {
        {L"Db7", 2, 1}, {L"C#", 2, 1},        {L"Cb", 2, 11},       {L"B#", 2, 0},  {L"Am", 1, 9},
        {L"E\u266dm", 2, 3}, {L"F\u266f", 2, 6}, {L"H7", 0, -1}, {L"", 0, -1}, {L"c", 0, -1},
    };
    for (const SCase& c : cases)
    {
        int nPitchClass = -1;
        EXPECT_EQ(ParseNoteName(c.m_pszText, nPitchClass), c.m_nRead) << c.m_pszText;
        EXPECT_EQ(nPitchClass, c.m_nPitchClass) << c.m_pszText;
    }
    // A whole note name, and nothing more.
    EXPECT_EQ(NotePitchClass(L"B#"), 0);
    EXPECT_EQ(NotePitchClass(L"Gb"), 6);
    EXPECT_EQ(NotePitchClass(L"C##"), -1);
    EXPECT_EQ(NotePitchClass(L"Cm"), -1);
    EXPECT_EQ(NotePitchClass(L""), -1);
}

TEST(NoteNames, ReadsLetterAndAccidentalAndWritesThemBack)
{
    SNoteName name;
    ASSERT_EQ(ParseNoteName(L"Bb", name), 2u);
    EXPECT_EQ(name, (SNoteName{6, -1}));
    EXPECT_EQ(name.Text(), L"Bb");
    EXPECT_EQ((SNoteName{3, 2}).Text(), L"F##");
    EXPECT_EQ((SNoteName{3, 2}).PitchClass(), 7);
    EXPECT_EQ((SNoteName{0, -2}).Text(), L"Cbb");
    EXPECT_EQ((SNoteName{0, -2}).PitchClass(), 10);
}

TEST(NoteNames, SpellsAsTheBookSpellsItsRoots)
{
    const wchar_t* const kBook[] = {L"C", L"C#", L"D", L"Eb", L"E", L"F", L"F#", L"G", L"Ab", L"A", L"Bb", L"B"};
    for (int nPitchClass = 0; nPitchClass < 12; ++nPitchClass)
        EXPECT_EQ(PitchClassName(nPitchClass), kBook[nPitchClass]);
    EXPECT_EQ(PitchClassName(-1), L"B");
    EXPECT_EQ(PitchClassName(14), L"D");
}

TEST(ScientificPitch, NamesAndReadsPitchesWithTheirOctave)
{
    struct SCase
    {
        const wchar_t* m_pszName;
        int m_nPitch;
    };
    const SCase cases[] = {
        {L"C4", 60}, {L"A4", 69}, {L"E2", 40}, {L"C#4", 61}, {L"Eb4", 63}, {L"B3", 59}, {L"G7", 103}, {L"C-1", 0},
    };
    for (const SCase& c : cases)
    {
        EXPECT_EQ(ScientificPitchName(c.m_nPitch), c.m_pszName);
        int nPitch = -100;
        EXPECT_TRUE(ParseScientificPitch(c.m_pszName, nPitch)) << c.m_pszName;
        EXPECT_EQ(nPitch, c.m_nPitch) << c.m_pszName;
    }
    // The octave is the letter's: B#3 is C4, Cb4 is B3.
    int nPitch = 0;
    ASSERT_TRUE(ParseScientificPitch(L"B#3", nPitch));
    EXPECT_EQ(nPitch, 60);
    ASSERT_TRUE(ParseScientificPitch(L"Cb4", nPitch));
    EXPECT_EQ(nPitch, 59);
    EXPECT_EQ(ScientificPitchName(60, SNoteName{6, 1}), L"B#3");
    EXPECT_EQ(ScientificPitchName(59, SNoteName{0, -1}), L"Cb4");
    EXPECT_EQ(ScientificPitchName(68, SNoteName{4, 1}), L"G#4");
    for (const wchar_t* pszBad : {L"E", L"2", L"E2x", L"H2", L"E123", L"e2", L"", L"E-"})
        EXPECT_FALSE(ParseScientificPitch(pszBad, nPitch)) << pszBad;
}

// The window's note table: index 0 is E3, an octave above the guitar's low E.
TEST(ScientificPitch, NamesTheNotesOfTheWindowsNoteTable)
{
    EXPECT_EQ(ScientificPitchName(NoteTablePitch(0)), L"E3");
    EXPECT_EQ(ScientificPitchName(NoteTablePitch(7)), L"B3");
    EXPECT_EQ(ScientificPitchName(NoteTablePitch(8)), L"C4");
    EXPECT_EQ(ScientificPitchName(NoteTablePitch(11)), L"Eb4");
    EXPECT_EQ(ScientificPitchName(NoteTablePitch(17)), L"A4");
    EXPECT_EQ(ScientificPitchName(NoteTablePitch(51)), L"G7");
    EXPECT_EQ(NoteTablePitchClass(0), 4);
    EXPECT_EQ(NoteTablePitchClass(8), 0);
}

} // namespace
