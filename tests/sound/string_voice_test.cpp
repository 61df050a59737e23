// SPDX-License-Identifier: MIT
#include "string_voice.h"

#include "message_recorder.h"
#include "pitch_model.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

namespace
{

constexpr int kLead = 44;
constexpr int kCount = 5000;

float ToFloat(double d)
{
    return static_cast<float>(d);
}

// The tone worked out in double precision with every single-precision step rounded back
// to float by hand: a double holds the exact product of two floats, and rounding a double
// sum or product of floats to float gives what float arithmetic gives. So a fused,
// widened or reordered step in the voice shows up here as a difference.
std::vector<int> ReferenceSamples(double dFrequency, int nAmplitude)
{
    const float fK = ToFloat(2.0 * static_cast<double>(ToFloat(std::sin(dFrequency * 3.1415926535 / 11025.0))));
    const double dAmplitude = static_cast<double>(ToFloat(nAmplitude));
    float fX = 0.5f;
    float fY = 0.0f;
    std::vector<int> samples;
    for (int i = 0; i < kCount; ++i)
    {
        fX = ToFloat(static_cast<double>(fX) - static_cast<double>(ToFloat(static_cast<double>(fY) * fK)));
        fY = ToFloat(static_cast<double>(ToFloat(static_cast<double>(fX) * fK)) + static_cast<double>(fY));
        const auto nValue = static_cast<std::int64_t>(std::trunc(static_cast<double>(ToFloat(fX * dAmplitude))));
        samples.push_back(static_cast<int>(nValue * (kCount - i) / kCount) + 128);
    }
    return samples;
}

std::vector<int> Samples(const CStringVoice& voice)
{
    return std::vector<int>(voice.GetBuffer() + kLead, voice.GetBuffer() + kLead + kCount);
}

class CStringVoiceTest : public ::testing::Test
{
protected:
    CMessageRecorder m_messages;
};

TEST_F(CStringVoiceTest, WorkedExampleAt440HzAmplitude60)
{
    const CStringVoice voice(440.0, 60);
    const std::vector<int> first(voice.GetBuffer() + kLead, voice.GetBuffer() + kLead + 12);
    EXPECT_EQ(first, (std::vector<int>{158, 155, 151, 146, 139, 132, 128, 120, 113, 108, 103, 100}));
}

TEST_F(CStringVoiceTest, EveryNoteAtEveryAmplitudeMatchesTheReference)
{
    CStringVoice voice(0.0, 60);
    for (const double dFrequency : pitch::kNoteTable)
    {
        for (int nAmplitude = 60; nAmplitude <= 90; ++nAmplitude)
        {
            SCOPED_TRACE(::testing::Message() << dFrequency << " Hz, amplitude " << nAmplitude);
            voice.Synthesize(dFrequency, nAmplitude);
            const std::vector<int> expected = ReferenceSamples(dFrequency, nAmplitude);
            ASSERT_EQ(Samples(voice), expected);
            EXPECT_EQ(expected.front(), 128 + nAmplitude / 2);
            EXPECT_EQ(expected.back(), 128);
            for (const int nSample : expected)
                ASSERT_TRUE(nSample >= 58 && nSample <= 198) << nSample;
        }
    }
}

TEST_F(CStringVoiceTest, ZeroFrequencyIsAConstantFadingToSilence)
{
    const CStringVoice voice(0.0, 90);
    const std::vector<int> samples = Samples(voice);
    EXPECT_EQ(std::vector<int>(samples.begin(), samples.begin() + 3), (std::vector<int>{173, 172, 172}));
    for (int i = 0; i < kCount; ++i)
        ASSERT_EQ(samples[i], 128 + 45 * (kCount - i) / kCount) << i;
    EXPECT_EQ(samples.back(), 128);
}

TEST_F(CStringVoiceTest, FormatBufferAndHeaderLayout)
{
    const CStringVoice voice(440.0, 60);
    const WAVEFORMATEX& format = voice.GetFormat();
    EXPECT_EQ(format.wFormatTag, 1);
    EXPECT_EQ(format.nChannels, 1);
    EXPECT_EQ(format.nSamplesPerSec, 11025u);
    EXPECT_EQ(format.nAvgBytesPerSec, 11025u);
    EXPECT_EQ(format.nBlockAlign, 1);
    EXPECT_EQ(format.wBitsPerSample, 8);
    EXPECT_EQ(format.cbSize, 0);

    EXPECT_EQ(voice.GetBufferSize(), 5044);
    const WAVEHDR* pHeader = voice.GetHeader();
    ASSERT_NE(pHeader, nullptr);
    EXPECT_EQ(pHeader->lpData, reinterpret_cast<const char*>(voice.GetBuffer() + kLead));
    EXPECT_EQ(pHeader->dwBufferLength, 5000u);
    EXPECT_EQ(pHeader->dwBytesRecorded, 0u);
    EXPECT_EQ(pHeader->dwUser, 0u);
    EXPECT_EQ(pHeader->dwFlags, 0u);
    EXPECT_EQ(pHeader->dwLoops, 0u);
    EXPECT_EQ(pHeader->lpNext, nullptr);
    EXPECT_EQ(pHeader->reserved, 0u);
}

TEST_F(CStringVoiceTest, ResynthesisRewritesInPlaceAndLeavesTheLeadingAreaAlone)
{
    CStringVoice voice(440.0, 60);
    // The leading area is the voice's own memory; mark it to see that nothing writes it.
    auto* pLead = const_cast<BYTE*>(voice.GetBuffer());
    std::memset(pLead, 0xA5, kLead);
    const BYTE* pBuffer = voice.GetBuffer();
    const WAVEHDR* pHeader = voice.GetHeader();
    const HWAVEOUT hDevice = voice.GetDevice();

    voice.Synthesize(659.26, 90);
    ASSERT_NE(voice.Play(), nullptr);
    voice.Synthesize(659.26, 90);

    EXPECT_EQ(voice.GetBuffer(), pBuffer);
    EXPECT_EQ(voice.GetHeader(), pHeader);
    EXPECT_EQ(voice.GetDevice(), hDevice);
    EXPECT_EQ(voice.GetHeader()->lpData, reinterpret_cast<const char*>(pBuffer + kLead));
    EXPECT_EQ(voice.GetHeader()->dwBufferLength, 5000u);
    EXPECT_EQ(Samples(voice), ReferenceSamples(659.26, 90));
    for (int i = 0; i < kLead; ++i)
        ASSERT_EQ(pBuffer[i], 0xA5) << i;
}

TEST_F(CStringVoiceTest, OpensItsOwnHandleAndPlaysAgainAndAgain)
{
    const CStringVoice low(164.81, 90);
    CStringVoice high(659.26, 60);
    EXPECT_TRUE(m_messages.Texts().empty());
    EXPECT_EQ(high.GetOpenCount(), 1);
    ASSERT_NE(high.GetDevice(), nullptr);
    EXPECT_NE(high.GetDevice(), low.GetDevice());

    WAVEHDR* pFirst = high.Play();
    ASSERT_EQ(pFirst, high.GetHeader());
    EXPECT_TRUE(pFirst->dwFlags & WHDR_PREPARED);
    EXPECT_EQ(high.Play(), pFirst);
    EXPECT_EQ(high.GetOpenCount(), 1);
}

} // namespace
