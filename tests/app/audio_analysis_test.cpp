// SPDX-License-Identifier: MIT
#include "audio_analysis.h"

#include "pitch_model.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>

namespace
{

using audio_analysis::FindOnsets;
using audio_analysis::NewNote;
using audio_analysis::NewNotes;
using audio_analysis::NewPitch;

struct Tone
{
    std::size_t nStart;
    int nNote;
    int nAmplitude;
};

// A string's tone as the program sounds it: a cosine from its peak that fades out
// linearly over 5000 samples, mixed into the others and clipped to 8 bits.
std::vector<std::uint8_t> Mix(const std::vector<Tone>& tones, std::size_t nLength)
{
    std::vector<double> sum(nLength, 0.0);
    for (const Tone& tone : tones)
    {
        const double dFreq = pitch::kNoteTable[tone.nNote];
        for (std::size_t i = 0; i < 5000 && tone.nStart + i < nLength; ++i)
            sum[tone.nStart + i] += std::trunc(0.5 * tone.nAmplitude *
                                               std::cos(2.0 * std::numbers::pi * dFreq * i / 11025.0) *
                                               (5000.0 - i) / 5000.0);
    }
    std::vector<std::uint8_t> samples;
    for (const double d : sum)
        samples.push_back(static_cast<std::uint8_t>(std::clamp(d + 128.0, 0.0, 255.0)));
    return samples;
}

// The strum of a chord, slot 5 first, nSpacing samples apart; notes by slot, -1 muted.
std::vector<Tone> Strum(const std::vector<int>& notesBySlot, std::size_t nFirst, std::size_t nSpacing)
{
    std::vector<Tone> tones;
    std::size_t nAt = nFirst;
    for (int nSlot = 5; nSlot >= 0; --nSlot)
    {
        if (notesBySlot[nSlot] < 0)
            continue;
        tones.push_back({nAt, notesBySlot[nSlot], pitch::kAmplitude[nSlot]});
        nAt += nSpacing;
    }
    return tones;
}

struct StrumCase
{
    const char* pszName;
    std::vector<int> notesBySlot; // slot 0 first
    std::size_t nSpacing;
};

void PrintTo(const StrumCase& c, std::ostream* pOut)
{
    *pOut << c.pszName;
}

class StrumAnalysis : public testing::TestWithParam<StrumCase>
{
};

TEST_P(StrumAnalysis, FindsEachStringsOnsetAndPitch)
{
    const StrumCase& c = GetParam();
    const std::vector<Tone> tones = Strum(c.notesBySlot, 3000, c.nSpacing);
    const std::vector<std::uint8_t> samples = Mix(tones, 3000 + 6 * c.nSpacing + 8000);

    const std::vector<std::size_t> onsets = FindOnsets(samples);
    ASSERT_EQ(onsets.size(), tones.size()) << audio_analysis::DescribeOnsets(onsets);
    EXPECT_EQ(onsets[0], tones[0].nStart) << "the step out of silence is exact";
    for (std::size_t i = 0; i < tones.size(); ++i)
    {
        // Within one audio buffer of the output (128 samples), at which tones start anyway.
        EXPECT_NEAR(static_cast<double>(onsets[i]), static_cast<double>(tones[i].nStart), 128.0) << i;
        EXPECT_EQ(NewNote(samples, onsets[i], c.nSpacing - 200), tones[i].nNote) << "tone " << i;
        const double dFreq = pitch::kNoteTable[tones[i].nNote];
        EXPECT_NEAR(NewPitch(samples, onsets[i], c.nSpacing - 200, dFreq), dFreq, 1.0) << "tone " << i;
    }
}

// Notes by slot 0..5: C (x32010), G (320003), E (022100), a seventh chord with a
// semitone between two strings (B4 and C5), and fast and slow spacing.
INSTANTIATE_TEST_SUITE_P(
    Chords, StrumAnalysis,
    testing::Values(StrumCase{"C", {24, 20, 15, 12, 8, -1}, 1102},
                    StrumCase{"G", {27, 19, 15, 10, 7, 3}, 1102},
                    StrumCase{"E", {24, 19, 16, 12, 7, 0}, 1164},
                    StrumCase{"Semitone", {24, 20, 19, 12, 8, -1}, 1102},
                    StrumCase{"DSlow", {26, 22, 17, 10, -1, -1}, 1400},
                    StrumCase{"GTight", {27, 19, 15, 10, 7, 3}, 900}),
    [](const testing::TestParamInfo<StrumCase>& info) { return std::string(info.param.pszName); });

TEST(AudioAnalysis, TonesStartedTogetherAreOneOnsetWithEveryNote)
{
    const std::vector<int> notes = {3, 7, 10, 15, 19, 27};
    std::vector<Tone> tones;
    for (int nSlot = 5; nSlot >= 0; --nSlot)
        tones.push_back({2000, notes[5 - nSlot], pitch::kAmplitude[nSlot]});
    const std::vector<std::uint8_t> samples = Mix(tones, 9000);

    const std::vector<std::size_t> onsets = FindOnsets(samples);
    ASSERT_EQ(onsets.size(), 1u) << audio_analysis::DescribeOnsets(onsets);
    EXPECT_EQ(onsets[0], 2000u);
    EXPECT_EQ(NewNotes(samples, onsets[0], 2048), notes);
}

TEST(AudioAnalysis, TwoCrossedStringsAmongRingingOnes)
{
    // Two strings ring; then a drag starts the two lowest together.
    const std::vector<std::uint8_t> samples =
        Mix({{1000, 24, 60}, {1000, 19, 60}, {3500, 3, 90}, {3500, 7, 80}}, 12000);
    const std::vector<std::size_t> onsets = FindOnsets(samples);
    ASSERT_EQ(onsets.size(), 2u) << audio_analysis::DescribeOnsets(onsets);
    EXPECT_NEAR(static_cast<double>(onsets[1]), 3500.0, 128.0);
    EXPECT_EQ(NewNotes(samples, onsets[1], 2048), (std::vector<int>{3, 7}));
}

TEST(AudioAnalysis, ARestartedToneIsANewOnset)
{
    const std::vector<std::uint8_t> samples = Mix({{500, 15, 60}, {2500, 15, 60}}, 9000);
    const std::vector<std::size_t> onsets = FindOnsets(samples);
    ASSERT_EQ(onsets.size(), 2u) << audio_analysis::DescribeOnsets(onsets);
    EXPECT_NEAR(static_cast<double>(onsets[1]), 2500.0, 128.0);
    EXPECT_EQ(NewNote(samples, onsets[1], 1500), 15);
}

TEST(AudioAnalysis, SilenceHasNoOnsetAndNoNote)
{
    const std::vector<std::uint8_t> silence(20000, 128);
    EXPECT_EQ(audio_analysis::FirstSound(silence), -1);
    EXPECT_TRUE(FindOnsets(silence).empty());
    EXPECT_EQ(NewNote(silence, 10000, 1000), -1);
    EXPECT_TRUE(NewNotes(silence, 10000, 1000).empty());
    EXPECT_TRUE(FindOnsets({}).empty());
}

TEST(AudioAnalysis, OneSampleStepOutOfSilenceIsFound)
{
    std::vector<std::uint8_t> samples(1000, 128);
    samples[700] = 129;
    EXPECT_EQ(audio_analysis::FirstSound(samples), 700);
}

TEST(AudioAnalysis, NearestNoteSnapsToTheTable)
{
    EXPECT_EQ(audio_analysis::NearestNote(164.81), 0);
    EXPECT_EQ(audio_analysis::NearestNote(440.0 * 1.01), 17);
    EXPECT_EQ(audio_analysis::NearestNote(3135.96), 51);
    EXPECT_EQ(audio_analysis::NearestNote(0.0), -1);
}

TEST(AudioAnalysis, ReadsTheMixBackFromTheDevicesOutput)
{
    const std::string strPath = testing::TempDir() + "audio_analysis_test.raw";
    const std::vector<std::uint8_t> mixed = {0, 128, 255, 10, 128};
    // The device's output: one sample of delay, then each mixed sample and the straight
    // line to the next at four times the rate.
    std::vector<std::int16_t> output(4, 0);
    for (std::size_t n = 0; n < mixed.size(); ++n)
    {
        const int nFrom = (mixed[n] - 128) * 256;
        const int nTo = n + 1 < mixed.size() ? (mixed[n + 1] - 128) * 256 : nFrom;
        for (int k = 0; k < 4; ++k)
            output.push_back(static_cast<std::int16_t>(nFrom + (nTo - nFrom) * k / 4));
    }
    std::FILE* pFile = std::fopen(strPath.c_str(), "wb");
    ASSERT_NE(pFile, nullptr);
    std::fwrite(output.data(), sizeof(std::int16_t), output.size(), pFile);
    std::fclose(pFile);
    EXPECT_EQ(audio_analysis::ReadRecording(strPath), mixed);
    std::remove(strPath.c_str());
    EXPECT_TRUE(audio_analysis::ReadRecording(strPath).empty());
}

} // namespace
