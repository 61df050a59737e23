// SPDX-License-Identifier: MIT
#include "audio/wave_out.h"
#include "audio/wave_out_testing.h"

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <thread>
#include <vector>

namespace
{

WAVEFORMATEX VoiceFormat()
{
    return WAVEFORMATEX{WAVE_FORMAT_PCM, 1, 11025, 11025, 1, 8, 0};
}

HWAVEOUT Open()
{
    const WAVEFORMATEX format = VoiceFormat();
    HWAVEOUT hwo = nullptr;
    EXPECT_EQ(waveOutOpen(&hwo, WAVE_MAPPER, &format, 0, 0, CALLBACK_NULL), MMSYSERR_NOERROR);
    return hwo;
}

// Run on SDL's dummy driver, which has one output device.
TEST(WaveOutTest, TheDummyDriverHasOneDevice)
{
    EXPECT_EQ(waveOutGetNumDevs(), 1u);
}

TEST(WaveOutTest, HandlesShareOneDeviceWithAtMost128FramesOfBuffering)
{
    EXPECT_EQ(GetOutputBufferFrames(), 0u);
    std::vector<HWAVEOUT> handles;
    for (int i = 0; i < 6; ++i)
        handles.push_back(Open());
    const UINT nFrames = GetOutputBufferFrames();
    EXPECT_GT(nFrames, 0u);
    EXPECT_LE(nFrames, 128u);
    for (HWAVEOUT hwo : handles)
    {
        ASSERT_NE(hwo, nullptr);
        EXPECT_EQ(waveOutClose(hwo), MMSYSERR_NOERROR);
        EXPECT_EQ(GetOutputBufferFrames(), hwo == handles.back() ? 0u : nFrames);
    }
    // The device opens again with the next handle.
    HWAVEOUT hwo = Open();
    EXPECT_EQ(GetOutputBufferFrames(), nFrames);
    EXPECT_EQ(waveOutClose(hwo), MMSYSERR_NOERROR);
}

TEST(WaveOutTest, OnlyTheMapperWithoutCallbackAndTheVoiceFormatOpen)
{
    struct Case
    {
        UINT uDeviceID;
        WAVEFORMATEX format;
        DWORD fdwOpen;
        MMRESULT result;
    };
    WAVEFORMATEX stereo = VoiceFormat();
    stereo.nChannels = 2;
    WAVEFORMATEX wide = VoiceFormat();
    wide.wBitsPerSample = 16;
    WAVEFORMATEX fast = VoiceFormat();
    fast.nSamplesPerSec = 22050;
    WAVEFORMATEX compressed = VoiceFormat();
    compressed.wFormatTag = 2;
    const Case cases[] = {
        {0, VoiceFormat(), CALLBACK_NULL, MMSYSERR_BADDEVICEID},
        {WAVE_MAPPER, VoiceFormat(), 0x00030000, MMSYSERR_INVALFLAG},
        {WAVE_MAPPER, stereo, CALLBACK_NULL, WAVERR_BADFORMAT},
        {WAVE_MAPPER, wide, CALLBACK_NULL, WAVERR_BADFORMAT},
        {WAVE_MAPPER, fast, CALLBACK_NULL, WAVERR_BADFORMAT},
        {WAVE_MAPPER, compressed, CALLBACK_NULL, WAVERR_BADFORMAT},
    };
    for (const Case& c : cases)
    {
        HWAVEOUT hwo = reinterpret_cast<HWAVEOUT>(&stereo);
        EXPECT_EQ(waveOutOpen(&hwo, c.uDeviceID, &c.format, 0, 0, c.fdwOpen), c.result);
        EXPECT_EQ(hwo, nullptr);
    }
    EXPECT_EQ(waveOutOpen(nullptr, WAVE_MAPPER, &stereo, 0, 0, CALLBACK_NULL), MMSYSERR_INVALPARAM);
    EXPECT_EQ(GetOutputBufferFrames(), 0u);
}

TEST(WaveOutTest, HeadersArePreparedThenWrittenWithTheirOwnSize)
{
    HWAVEOUT hwo = Open();
    std::vector<char> samples(5000, static_cast<char>(0x80));
    WAVEHDR header{};
    header.lpData = samples.data();
    header.dwBufferLength = 5000;

    EXPECT_EQ(waveOutWrite(hwo, &header, sizeof(WAVEHDR)), WAVERR_UNPREPARED);
    EXPECT_EQ(waveOutPrepareHeader(hwo, &header, 32), MMSYSERR_INVALPARAM);
    EXPECT_EQ(waveOutPrepareHeader(hwo, nullptr, sizeof(WAVEHDR)), MMSYSERR_INVALPARAM);
    EXPECT_EQ(waveOutPrepareHeader(hwo, &header, sizeof(WAVEHDR)), MMSYSERR_NOERROR);
    EXPECT_EQ(header.dwFlags, WHDR_PREPARED);
    EXPECT_EQ(waveOutPrepareHeader(hwo, &header, sizeof(WAVEHDR)), MMSYSERR_NOERROR);
    EXPECT_EQ(header.dwFlags, WHDR_PREPARED);
    EXPECT_EQ(waveOutWrite(hwo, &header, 32), MMSYSERR_INVALPARAM);
    EXPECT_EQ(waveOutWrite(hwo, &header, sizeof(WAVEHDR)), MMSYSERR_NOERROR);
    EXPECT_EQ(waveOutWrite(hwo, &header, sizeof(WAVEHDR)), MMSYSERR_NOERROR);
    EXPECT_EQ(waveOutReset(hwo), MMSYSERR_NOERROR);
    EXPECT_EQ(waveOutClose(hwo), MMSYSERR_NOERROR);
}

TEST(WaveOutTest, MissingAndClosedHandlesAreRefused)
{
    HWAVEOUT hClosed = Open();
    HWAVEOUT hOpen = Open();
    ASSERT_EQ(waveOutClose(hClosed), MMSYSERR_NOERROR);
    std::vector<char> samples(16, static_cast<char>(0x80));
    WAVEHDR header{};
    header.lpData = samples.data();
    header.dwBufferLength = 16;
    ASSERT_EQ(waveOutPrepareHeader(hOpen, &header, sizeof(WAVEHDR)), MMSYSERR_NOERROR);
    for (HWAVEOUT hwo : {static_cast<HWAVEOUT>(nullptr), hClosed})
    {
        EXPECT_EQ(waveOutReset(hwo), MMSYSERR_INVALHANDLE);
        EXPECT_EQ(waveOutPrepareHeader(hwo, &header, sizeof(WAVEHDR)), MMSYSERR_INVALHANDLE);
        EXPECT_EQ(waveOutWrite(hwo, &header, sizeof(WAVEHDR)), MMSYSERR_INVALHANDLE);
        EXPECT_EQ(waveOutClose(hwo), MMSYSERR_INVALHANDLE);
    }
    EXPECT_EQ(waveOutClose(hOpen), MMSYSERR_NOERROR);
}

TEST(WaveOutTest, TheDummyDriverKeepsNoClockToTell)
{
    HWAVEOUT hwo = Open();
    std::vector<char> samples(2000, static_cast<char>(0x80));
    WAVEHDR header{};
    header.lpData = samples.data();
    header.dwBufferLength = static_cast<DWORD>(samples.size());
    ASSERT_EQ(waveOutPrepareHeader(hwo, &header, sizeof(WAVEHDR)), MMSYSERR_NOERROR);
    ASSERT_EQ(waveOutWrite(hwo, &header, sizeof(WAVEHDR)), MMSYSERR_NOERROR);
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_FALSE(GetOutputStartTime(hwo));
    EXPECT_EQ(waveOutClose(hwo), MMSYSERR_NOERROR);
}

} // namespace
