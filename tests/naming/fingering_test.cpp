// SPDX-License-Identifier: MIT
#include "fingering.h"

#include "instrument.h"
#include "note_names.h"
#include "pitch_model.h"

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
        names.push_back(theory::ScientificPitchName(theory::NoteTablePitch(note.m_nNoteIndex)));
    EXPECT_EQ(names, (std::vector<std::wstring>{L"C4", L"E4", L"G4", L"C5", L"E5"}));

    ASSERT_TRUE(ParseFingering(L"x32010", 3, fingering, strError));
    names.clear();
    for (const SSoundedNote& note : SoundedNotes(fingering))
        names.push_back(theory::ScientificPitchName(theory::NoteTablePitch(note.m_nNoteIndex)));
    EXPECT_EQ(names, (std::vector<std::wstring>{L"D4", L"F#4", L"G4", L"D5", L"E5"}));
}

// The pitch model's open strings are the guitar's standard tuning an octave up, and its
// table sounds the pitches that the names give.
TEST(Fingering, OpenStringsAreTheStandardGuitarsAnOctaveUp)
{
    const std::vector<int>& open = theory::StandardGuitar().m_openPitches;
    ASSERT_EQ(open.size(), static_cast<std::size_t>(CChord::kStringCount));
    for (int nSlot = 0; nSlot < CChord::kStringCount; ++nSlot)
        EXPECT_EQ(theory::NoteTablePitch(pitch::kTuning[nSlot]), open[open.size() - 1 - static_cast<std::size_t>(nSlot)] + 12)
            << "slot " << nSlot;
    int nA4 = 0;
    ASSERT_TRUE(theory::ParseScientificPitch(L"A4", nA4));
    EXPECT_EQ(pitch::kNoteTable[nA4 - theory::kNoteTableFirstPitch], 440.0);
}

} // namespace
