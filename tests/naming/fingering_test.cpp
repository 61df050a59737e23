// SPDX-License-Identifier: MIT
#include "fingering.h"

#include "note_names.h"

#include <gtest/gtest.h>

namespace
{

struct SFretsCase
{
    const char* m_pName;
    const wchar_t* m_pText;
    std::int32_t m_nPosition;
    std::int32_t m_nFromLow[6];
};

class FingeringParse : public testing::TestWithParam<SFretsCase>
{
};

TEST_P(FingeringParse, ReadsSixFretsFromTheLowString)
{
    const SFretsCase& c = GetParam();
    SFingering fingering;
    std::wstring strError;
    ASSERT_TRUE(ParseFingering(c.m_pText, c.m_nPosition, fingering, strError)) << strError;
    EXPECT_EQ(fingering.m_nPosition, c.m_nPosition);
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(fingering.m_nFret[5 - i], c.m_nFromLow[i]) << "fret " << i << " from the low string";
}

INSTANTIATE_TEST_SUITE_P(Forms, FingeringParse,
                         testing::Values(SFretsCase{"Compact", L"x32010", 0, {-1, 3, 2, 0, 1, 0}},
                                         SFretsCase{"CompactWithCapitalX", L"X32010", 0, {-1, 3, 2, 0, 1, 0}},
                                         SFretsCase{"Commas", L"x,3,2,0,1,0", 0, {-1, 3, 2, 0, 1, 0}},
                                         SFretsCase{"CommasWithMinusOne", L"-1,3,2,0,1,0", 0, {-1, 3, 2, 0, 1, 0}},
                                         SFretsCase{"SpacesAroundCommas", L" x, 3 ,2,0,1,0 ", 0, {-1, 3, 2, 0, 1, 0}},
                                         SFretsCase{"AnyNegativeMutes", L"-5,3,2,0,1,0", 0, {-1, 3, 2, 0, 1, 0}},
                                         SFretsCase{"TwoDigitFrets", L"x,x,10,12,12,10", 0, {-1, -1, 10, 12, 12, 10}},
                                         SFretsCase{"FromAPosition", L"x13331", 3, {-1, 1, 3, 3, 3, 1}}),
                         [](const testing::TestParamInfo<SFretsCase>& info) { return std::string(info.param.m_pName); });

TEST(FingeringParse, RefusesWhatIsNotSixFrets)
{
    const wchar_t* const kBad[] = {L"",         L"x3201",      L"x320100",    L"x,3,2,0,1", L"x,3,2,0,1,0,0",
                                   L"x3201q",   L"x,3,2,0,1,", L"x,3,2,a,1,0", L"-0,3,2,0,1,0",
                                   L"x,3,2,1000,1,0"};
    for (const wchar_t* pText : kBad)
    {
        SFingering fingering;
        std::wstring strError;
        EXPECT_FALSE(ParseFingering(pText, 0, fingering, strError)) << pText;
        EXPECT_FALSE(strError.empty()) << pText;
    }
    // Twelve characters cannot be six frets of two digits written without commas.
    std::wstring strError;
    SFingering fingering;
    EXPECT_FALSE(ParseFingering(L"101212111010", 0, fingering, strError));
    EXPECT_NE(strError.find(L"comma form"), std::wstring::npos) << strError;
}

TEST(FingeringParse, RefusesFretsAboveTheHighestNoteAndNegativePositions)
{
    SFingering fingering;
    std::wstring strError;
    // The high E string at fret 28 would sound above G7, the last note of the table.
    EXPECT_FALSE(ParseFingering(L"x,x,x,x,x,28", 0, fingering, strError));
    EXPECT_NE(strError.find(L"string 1"), std::wstring::npos) << strError;
    EXPECT_TRUE(ParseFingering(L"x,x,x,x,x,27", 0, fingering, strError)) << strError;
    // At position 5, fret 1 is fret 5 of the neck.
    EXPECT_FALSE(ParseFingering(L"x,x,x,x,x,24", 5, fingering, strError));
    EXPECT_FALSE(ParseFingering(L"x32010", -1, fingering, strError));
}

TEST(Fingering, FormatsCompactUnlessAFretHasTwoDigits)
{
    SFingering fingering;
    std::wstring strError;
    ASSERT_TRUE(ParseFingering(L"-1,3,2,0,1,0", 0, fingering, strError));
    EXPECT_EQ(FormatFingering(fingering), L"x32010");
    ASSERT_TRUE(ParseFingering(L"x,x,10,12,12,10", 0, fingering, strError));
    EXPECT_EQ(FormatFingering(fingering), L"x,x,10,12,12,10");
}

// The worked example of the pitch model: the same shape at position 1 and at position 3.
TEST(Fingering, SoundsTheNotesOfThePitchModel)
{
    SFingering fingering;
    std::wstring strError;
    ASSERT_TRUE(ParseFingering(L"x32010", 1, fingering, strError));
    std::vector<std::wstring> names;
    for (const SSoundedNote& note : SoundedNotes(fingering))
        names.push_back(notes::NoteName(note.m_nNoteIndex));
    EXPECT_EQ(names, (std::vector<std::wstring>{L"C4", L"E4", L"G4", L"C5", L"E5"}));

    ASSERT_TRUE(ParseFingering(L"x32010", 3, fingering, strError));
    names.clear();
    for (const SSoundedNote& note : SoundedNotes(fingering))
        names.push_back(notes::NoteName(note.m_nNoteIndex));
    EXPECT_EQ(names, (std::vector<std::wstring>{L"D4", L"F#4", L"G4", L"D5", L"E5"}));
}

TEST(NoteNames, SpellsAsTheBookSpellsItsRoots)
{
    EXPECT_EQ(notes::NoteName(0), L"E3");
    EXPECT_EQ(notes::NoteName(7), L"B3");
    EXPECT_EQ(notes::NoteName(8), L"C4");
    EXPECT_EQ(notes::NoteName(11), L"Eb4");
    EXPECT_EQ(notes::NoteName(51), L"G7");
    const wchar_t* const kBook[] = {L"C", L"C#", L"D", L"Eb", L"E", L"F", L"F#", L"G", L"Ab", L"A", L"Bb", L"B"};
    for (int nPitchClass = 0; nPitchClass < 12; ++nPitchClass)
        EXPECT_EQ(notes::PitchClassName(nPitchClass), kBook[nPitchClass]);
}

TEST(NoteNames, ReadsEnharmonicSpellings)
{
    int nPitchClass = -1;
    EXPECT_EQ(notes::ParseNoteName(L"Db7", nPitchClass), 2u);
    EXPECT_EQ(nPitchClass, 1);
    EXPECT_EQ(notes::ParseNoteName(L"C#", nPitchClass), 2u);
    EXPECT_EQ(nPitchClass, 1);
    EXPECT_EQ(notes::ParseNoteName(L"Cb", nPitchClass), 2u);
    EXPECT_EQ(nPitchClass, 11);
    EXPECT_EQ(notes::ParseNoteName(L"Am", nPitchClass), 1u);
    EXPECT_EQ(nPitchClass, 9);
    EXPECT_EQ(notes::ParseNoteName(L"E\u266dm", nPitchClass), 2u);
    EXPECT_EQ(nPitchClass, 3);
    EXPECT_EQ(notes::ParseNoteName(L"F\u266f", nPitchClass), 2u);
    EXPECT_EQ(nPitchClass, 6);
    EXPECT_EQ(notes::ParseNoteName(L"H7", nPitchClass), 0u);
    EXPECT_EQ(notes::ParseNoteName(L"", nPitchClass), 0u);
}

} // namespace
