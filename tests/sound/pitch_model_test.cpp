// SPDX-License-Identifier: MIT
#include "pitch_model.h"

#include "dialog_pitch_state.h"
#include "message_recorder.h"
#include "string_voice.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <string>
#include <vector>

namespace
{

using Frequencies = std::array<double, 6>; // by slot, slot 0 first

class CPitchModelTest : public ::testing::Test, protected CDialogPitchState
{
protected:
    Frequencies StringFrequencies() const { return GetStringFrequencies(); }

    static int FirstSample(const CStringVoice* pVoice) { return pVoice->GetBuffer()[44]; }

    CMessageRecorder m_messages;
};

TEST(PitchTablesTest, HoldTheTuningAndEveryNoteToTheHundredth)
{
    CStringVoices strings;
    // Stored again, as the dialog's start does: the same tables.
    strings.InitPitchTables();
    const CStringVoices::NoteTable& noteTable = strings.GetNoteTable();
    const CStringVoices::Tuning& tuning = strings.GetTuning();
    EXPECT_EQ(std::vector<std::int32_t>(tuning.begin(), tuning.end()), (std::vector<std::int32_t>{24, 19, 15, 10, 5, 0}));
    for (int i = 0; i < 52; ++i)
    {
        const double dExact = 440.0 * std::pow(2.0, (i - 17) / 12.0);
        EXPECT_EQ(noteTable[i], std::round(dExact * 100.0) / 100.0) << "entry " << i;
    }
    // Never set: as the object began.
    for (int i = 52; i < 100; ++i)
        ASSERT_EQ(noteTable[i], 0.0) << "entry " << i;
    EXPECT_EQ(noteTable[0], 164.81);
    EXPECT_EQ(noteTable[8], 261.63);
    EXPECT_EQ(noteTable[51], 3135.96);
}

struct FrequencyCase
{
    const char* pszName;
    const wchar_t* pszLine;
    Frequencies freq;
};

class CStringFrequencyTest : public CPitchModelTest, public ::testing::WithParamInterface<FrequencyCase>
{
};

TEST_P(CStringFrequencyTest, FromChordAndTables)
{
    Select(GetParam().pszLine);
    EXPECT_EQ(StringFrequencies(), GetParam().freq);
    for (int nSlot = 0; nSlot < 6; ++nSlot)
        EXPECT_EQ(GetVoice(nSlot) != nullptr, GetStringFrequencies()[nSlot] != 0.0) << "slot " << nSlot;
}

INSTANTIATE_TEST_SUITE_P(
    Chords, CStringFrequencyTest,
    ::testing::Values(
        // slot 5 .. slot 0 = muted, 3, 2, 0, 1, 0
        FrequencyCase{"CAtPosition1", L"C;C;1;-1,3,2,0,1,0", {659.26, 523.25, 392.00, 329.63, 261.63, 0.0}},
        FrequencyCase{"CAtPosition0", L"C;C;0;-1,3,2,0,1,0", {659.26, 523.25, 392.00, 329.63, 261.63, 0.0}},
        FrequencyCase{"CAtPosition2", L"C;C;2;-1,3,2,0,1,0", {659.26, 554.37, 392.00, 349.23, 277.18, 0.0}},
        FrequencyCase{"DAtPosition3", L"D;D;3;-1,3,2,0,1,0", {659.26, 587.33, 392.00, 369.99, 293.66, 0.0}},
        // open strings ignore the position
        FrequencyCase{"OpenStringsIgnoreThePosition", L"E;E;7;0,0,0,0,0,0", {659.26, 493.88, 392.00, 293.66, 220.00, 164.81}},
        FrequencyCase{"LowStringOnly", L"F;F;1;1,-1,-1,-1,-1,-1", {0.0, 0.0, 0.0, 0.0, 0.0, 174.61}},
        // the last filled entry, then one past it on the highest string
        FrequencyCase{"LastTableEntry", L"G;G;1;-1,-1,-1,-1,-1,27", {3135.96, 0.0, 0.0, 0.0, 0.0, 0.0}},
        FrequencyCase{"OnePastTheTableOnTheHighString", L"G;G;1;28,-1,-1,-1,-1,28", {0.0, 0.0, 0.0, 0.0, 0.0, 830.61}},
        FrequencyCase{"PositionPastTheTable", L"G;G;20;-1,-1,-1,-1,-1,9", {0.0, 0.0, 0.0, 0.0, 0.0, 0.0}},
        // a negative position takes the low strings below the table
        FrequencyCase{"NegativePosition", L"A;A;-3;1,1,1,0,-1,-1", {0.0, 0.0, 392.00, 261.63, 196.00, 0.0}},
        FrequencyCase{"LowestPosition", L"A;A;-2147483648;1,1,1,1,1,1", {0.0, 0.0, 0.0, 0.0, 0.0, 0.0}},
        FrequencyCase{"HighestPositionAndFret", L"A;A;2147483647;2147483647,0,1,1,1,1", {0.0, 0.0, 0.0, 0.0, 220.00, 0.0}},
        FrequencyCase{"AllMuted", L"X;X;1;-1,-1,-1,-1,-1,-1", {0.0, 0.0, 0.0, 0.0, 0.0, 0.0}}),
    [](const ::testing::TestParamInfo<FrequencyCase>& info) { return std::string(info.param.pszName); });

TEST_F(CPitchModelTest, EachSlotSoundsAtItsOwnAmplitude)
{
    Select(L"E;E;0;0,0,0,0,0,0");
    const std::vector<int> first{FirstSample(GetVoice(0)), FirstSample(GetVoice(1)), FirstSample(GetVoice(2)),
                                 FirstSample(GetVoice(3)), FirstSample(GetVoice(4)), FirstSample(GetVoice(5))};
    // 128 + trunc(0.5 * amplitude) for amplitudes 60, 60, 60, 70, 80, 90
    EXPECT_EQ(first, (std::vector<int>{158, 158, 158, 163, 168, 173}));
    EXPECT_TRUE(m_messages.Texts().empty());
}

TEST_F(CPitchModelTest, MutedChordKeepsTheVoicesAndSilencesTheirSamples)
{
    Select(L"E;E;0;0,0,0,0,0,0");
    CStringVoice* const before[6] = {GetVoice(0), GetVoice(1), GetVoice(2), GetVoice(3), GetVoice(4), GetVoice(5)};

    Select(L"X;X;1;-1,-1,-1,-1,-1,-1");
    EXPECT_EQ(StringFrequencies(), Frequencies{});
    for (int nSlot = 0; nSlot < 6; ++nSlot)
        EXPECT_EQ(GetVoice(nSlot), before[nSlot]) << "slot " << nSlot;
    // Re-synthesized at 0.0 Hz: a constant fading out, sample 1000 at 4/5 of its start.
    EXPECT_EQ(GetVoice(5)->GetBuffer()[44 + 1000], 128 + 45 * 4 / 5);
    EXPECT_EQ(GetVoice(0)->GetBuffer()[44 + 1000], 128 + 30 * 4 / 5);
}

TEST_F(CPitchModelTest, AVoiceIsCreatedOnceAndReusedAfterAMutedChord)
{
    Select(L"C;C;1;-1,3,2,0,1,-1");
    EXPECT_EQ(GetVoice(0), nullptr);
    EXPECT_EQ(GetVoice(5), nullptr);

    Select(L"C;C;1;-1,3,2,0,1,0");
    CStringVoice* const pHigh = GetVoice(0);
    ASSERT_NE(pHigh, nullptr);
    EXPECT_EQ(GetVoice(5), nullptr);

    Select(L"C;C;1;-1,3,2,0,1,-1");
    EXPECT_EQ(GetVoice(0), pHigh);

    Select(L"G;G;3;1,3,3,2,1,1");
    ASSERT_EQ(GetVoice(0), pHigh);
    const CStringVoice fresh(GetStringFrequencies()[0], 60);
    EXPECT_EQ(std::vector<BYTE>(pHigh->GetBuffer() + 44, pHigh->GetBuffer() + 5044),
              std::vector<BYTE>(fresh.GetBuffer() + 44, fresh.GetBuffer() + 5044));
}

TEST_F(CPitchModelTest, SelectingTheSameChordTwiceGivesTheSameSamples)
{
    Select(L"D;D;3;-1,3,2,0,1,0");
    const std::vector<BYTE> first(GetVoice(1)->GetBuffer() + 44, GetVoice(1)->GetBuffer() + 5044);
    const Frequencies freq = StringFrequencies();
    Select(L"D;D;3;-1,3,2,0,1,0");
    EXPECT_EQ(StringFrequencies(), freq);
    EXPECT_EQ(std::vector<BYTE>(GetVoice(1)->GetBuffer() + 44, GetVoice(1)->GetBuffer() + 5044), first);
}

} // namespace
