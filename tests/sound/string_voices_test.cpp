// SPDX-License-Identifier: MIT
#include "string_voices.h"

#include "audio/wave_out_testing.h"
#include "chord.h"
#include "message_recorder.h"
#include "plucked_voice.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

namespace
{

// Run on SDL's dummy driver: every voice gets an output handle.
class CStringVoicesTest : public ::testing::Test
{
protected:
    CMessageRecorder m_messages;
};

TEST_F(CStringVoicesTest, StartsWithTheTablesAndNoVoice)
{
    const CStringVoices strings;
    EXPECT_EQ(strings.GetNoteTable()[0], 164.81);
    EXPECT_EQ(strings.GetNoteTable()[51], 3135.96);
    EXPECT_EQ(strings.GetTuning(), (CStringVoices::Tuning{24, 19, 15, 10, 5, 0}));
    EXPECT_EQ(strings.GetStringFrequencies(), CStringVoices::StringFrequencies{});
    for (int nSlot = 0; nSlot < CChord::kStringCount; ++nSlot)
        EXPECT_EQ(strings.GetVoice(nSlot), nullptr) << "slot " << nSlot;
    EXPECT_EQ(strings.GetPlayableMask(), 0u);
}

// The offline mix needs the frequencies alone: no voice, no output handle.
TEST_F(CStringVoicesTest, FrequenciesAloneMakeNoVoice)
{
    CStringVoices strings;
    strings.ComputeStringFrequencies(CChord(L"C;C;1;-1,3,2,0,1,0"));
    EXPECT_EQ(strings.GetStringFrequencies(),
              (CStringVoices::StringFrequencies{659.26, 523.25, 392.00, 329.63, 261.63, 0.0}));
    EXPECT_EQ(strings.GetSoundingMask(), 0x1Fu);
    EXPECT_EQ(strings.GetPlayableMask(), 0u);
    EXPECT_EQ(strings.GetVoice(0), nullptr);
    EXPECT_EQ(GetOutputBufferFrames(), 0u) << "the output device was opened";
}

// Retuned, a string sounds an octave above its real pitch: from the table where it holds
// the note, by the table's rule below it; the standard guitar is the table's tuning again.
TEST_F(CStringVoicesTest, ARetunedGuitarSoundsItsStringsAnOctaveUpAlsoBelowTheTable)
{
    std::wstring strError;
    const std::optional<theory::SInstrument> dropD = theory::FindInstrument(L"guitar", L"drop-d", strError);
    ASSERT_TRUE(dropD) << std::string(strError.begin(), strError.end());
    const CChord d(L"D;D;0;0,0,0,2,3,2");
    CStringVoices strings;
    strings.SetInstrument(*dropD);
    strings.ComputeStringFrequencies(d);
    const CStringVoices::StringFrequencies& freq = strings.GetStringFrequencies();
    EXPECT_NEAR(freq[5], 146.83, 0.005) << "D3, below the table's E3";
    EXPECT_EQ(freq[4], 220.00);
    EXPECT_EQ(freq[0], 739.99);

    strings.SetInstrument(theory::WithCapo(theory::StandardGuitar(), 2));
    strings.ComputeStringFrequencies(CChord(L"C;C;0;-1,1,3,3,3,1"));
    EXPECT_EQ(strings.GetStringFrequencies()[4], 261.63) << "C4 at the capo's first fret";
    EXPECT_EQ(strings.GetStringFrequencies()[5], 0.0);

    const CChord c(L"C;C;1;-1,3,2,0,1,0");
    CStringVoices standard;
    standard.ComputeStringFrequencies(c);
    strings.SetInstrument(theory::StandardGuitar());
    strings.ComputeStringFrequencies(c);
    EXPECT_EQ(strings.GetStringFrequencies(), standard.GetStringFrequencies());
}

TEST_F(CStringVoicesTest, PlayableSlotsAreTheSoundingOnesWithAVoice)
{
    CStringVoices strings;
    strings.UpdateVoices(CChord(L"C;C;1;-1,3,2,0,1,0"));
    EXPECT_EQ(strings.GetPlayableMask(), 0x1Fu);
    // Slot 5's voice is made by the G; the muted high E keeps its voice, silent.
    strings.UpdateVoices(CChord(L"G;G;0;3,2,0,0,0,-1"));
    EXPECT_EQ(strings.GetSoundingMask(), 0x3Eu);
    EXPECT_EQ(strings.GetPlayableMask(), 0x3Eu);
    EXPECT_NE(strings.GetVoice(0), nullptr);
    strings.DestroyVoice(3);
    EXPECT_EQ(strings.GetVoice(3), nullptr);
    EXPECT_NE(strings.GetVoice(2), nullptr) << "only the slot asked for goes";
    EXPECT_EQ(strings.GetPlayableMask(), 0x36u);
    EXPECT_FALSE(strings.PlayString(3));
    EXPECT_TRUE(strings.PlayString(4));
}

// The voices own their output handles: the last handle closed closes the device.
TEST_F(CStringVoicesTest, TheVoicesAndTheirHandlesEndWithTheObject)
{
    {
        auto pStrings = std::make_unique<CStringVoices>();
        pStrings->UpdateVoices(CChord(L"E;E;0;0,2,2,1,0,0"));
        EXPECT_GT(GetOutputBufferFrames(), 0u);
        for (int nSlot = 0; nSlot < CChord::kStringCount; ++nSlot)
            EXPECT_NE(pStrings->GetVoice(nSlot)->GetDevice(), nullptr) << "slot " << nSlot;
    }
    EXPECT_EQ(GetOutputBufferFrames(), 0u);

    CStringVoices strings;
    strings.UpdateVoices(CChord(L"E;E;0;0,2,2,1,0,0"));
    strings.DestroyVoices();
    EXPECT_EQ(GetOutputBufferFrames(), 0u);
    EXPECT_TRUE(m_messages.Texts().empty());
}

// The modelled voice takes the strings' plucks; what plays and what is lit stays the same.
TEST_F(CStringVoicesTest, AModelledVoiceSoundsTheStringsThatTheirOwnVoicesWould)
{
    CStringVoices strings;
    strings.UpdateVoices(CChord(L"A;Am;0;-1,0,2,2,1,0"));
    const SPluckedVoice* pSteel = FindPluckedVoice("steel");
    ASSERT_NE(pSteel, nullptr);
    strings.SetPluckedVoice(pSteel);
    EXPECT_EQ(strings.GetPluckedVoice(), pSteel);
    EXPECT_EQ(strings.GetPlayableMask(), 0x1Fu);
    EXPECT_TRUE(strings.PlayString(4));
    EXPECT_FALSE(strings.PlayString(5)) << "a muted string";
    EXPECT_EQ(strings.GetStartTime(4), std::nullopt) << "no output start is told for a modelled voice";
    strings.SetPluckedVoice(nullptr);
    EXPECT_EQ(strings.GetPluckedVoice(), nullptr);
    EXPECT_TRUE(strings.PlayString(4));
    EXPECT_TRUE(m_messages.Texts().empty());
}

} // namespace
