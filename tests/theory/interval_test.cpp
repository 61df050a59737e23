// SPDX-License-Identifier: MIT
#include "interval.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace
{

using namespace theory;

SNoteName Note(const wchar_t* pszName)
{
    SNoteName name;
    EXPECT_GT(ParseNoteName(pszName, name), 0u) << pszName;
    return name;
}

TEST(Interval, ReadsAndWritesTheNamesOfTheSpellingTable)
{
    struct SCase
    {
        const wchar_t* m_pszName;
        int m_nDegree;
        int m_nSemitones;
    };
    const SCase cases[] = {
        {L"1", 1, 0},   {L"b3", 3, 3},    {L"3", 3, 4},    {L"5", 5, 7},    {L"b5", 5, 6},  {L"#5", 5, 8},
        {L"bb7", 7, 9}, {L"b7", 7, 10},   {L"7", 7, 11},   {L"9", 9, 14},   {L"b9", 9, 13}, {L"#9", 9, 15},
        {L"11", 11, 17}, {L"#11", 11, 18}, {L"13", 13, 21}, {L"b13", 13, 20}, {L"##4", 4, 7},
    };
    for (const SCase& c : cases)
    {
        const std::optional<SInterval> interval = ParseInterval(c.m_pszName);
        ASSERT_TRUE(interval) << c.m_pszName;
        EXPECT_EQ(*interval, (SInterval{c.m_nDegree, c.m_nSemitones})) << c.m_pszName;
        EXPECT_EQ(IntervalName(*interval), c.m_pszName);
    }
    for (const wchar_t* pszBad : {L"", L"b", L"0", L"b#3", L"bbb3", L"3b", L"x3", L"123"})
        EXPECT_FALSE(ParseInterval(pszBad)) << pszBad;
}

TEST(Interval, SpellsTheNoteAnIntervalAboveARoot)
{
    struct SCase
    {
        const wchar_t* m_pszRoot;
        const wchar_t* m_pszInterval;
        const wchar_t* m_pszNote;
    };
    const SCase cases[] = {
        {L"E", L"3", L"G#"},   {L"Db", L"3", L"F"},  {L"Db", L"5", L"Ab"}, {L"C#", L"3", L"E#"},
        {L"B", L"3", L"D#"},   {L"C", L"b7", L"Bb"}, {L"F", L"4", L"Bb"},  {L"G", L"bb7", L"Fb"},
        {L"C", L"b5", L"Gb"}, {L"D", L"9", L"E"},  {L"A", L"#11", L"D#"}, {L"Eb", L"b3", L"Gb"},
    };
    for (const SCase& c : cases)
        EXPECT_EQ(SpellAbove(Note(c.m_pszRoot), *ParseInterval(c.m_pszInterval)).Text(), c.m_pszNote)
            << c.m_pszInterval << " above " << c.m_pszRoot;
}

TEST(Interval, SpellsANoteForAKey)
{
    struct SCase
    {
        const wchar_t* m_pszTonic;
        int m_nPitchClass;
        const wchar_t* m_pszNote;
    };
    const SCase cases[] = {
        {L"F", 10, L"Bb"}, {L"F", 0, L"C"},  {L"E", 8, L"G#"}, {L"E", 3, L"D#"}, {L"Bb", 3, L"Eb"},
        {L"A", 1, L"C#"},  {L"C", 6, L"F#"}, {L"C", 10, L"Bb"}, {L"C", 8, L"Ab"}, {L"Gb", 11, L"Cb"},
    };
    for (const SCase& c : cases)
        EXPECT_EQ(SpellInKey(c.m_nPitchClass, Note(c.m_pszTonic)).Text(), c.m_pszNote)
            << c.m_nPitchClass << " in " << c.m_pszTonic;
}

} // namespace
