// SPDX-License-Identifier: MIT
// A modelled voice plucked while it plays, heard through the real output (SDL's disk
// driver, whose recording is the device's own 16-bit samples). The plucks come from other
// threads than the output's, so this runs under ThreadSanitizer too.
#include "audio/wave_out.h"
#include "plucked_live_stream.h"
#include "plucked_strum.h"
#include "plucked_voice.h"

#include "device_recording.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <thread>
#include <vector>

namespace
{

using namespace std::chrono_literals;

constexpr int kStrings = 6;
constexpr double kHighE = 329.63;

class PluckedLiveStreamTest : public testing::Test
{
protected:
    void SetUp() override
    {
        m_pVoice = FindPluckedVoice("steel");
        ASSERT_NE(m_pVoice, nullptr);
    }

    device_recording::CRecordingFile m_recording;
    const SPluckedVoice* m_pVoice = nullptr;
};

TEST_F(PluckedLiveStreamTest, APluckSoundsAsTheOfflineStrumRendersIt)
{
    constexpr std::size_t kCompared = 4410;
    {
        CPluckedLiveStream stream(*m_pVoice, kStrings);
        ASSERT_TRUE(stream.Pluck(kStrings - 1, kHighE));
        // Long enough to be compared, then stopped: the output closes, the file is complete.
        for (int i = 0; i < 500 && device_recording::ReadSamples(m_recording.GetPath().string()).size() < 4 * kCompared; ++i)
            std::this_thread::sleep_for(10ms);
    }
    const std::vector<std::int16_t> recording = device_recording::ReadSamples(m_recording.GetPath().string());
    std::size_t nFirst = 0;
    while (nFirst < recording.size() && recording[nFirst] == 0)
        ++nFirst;
    ASSERT_GE(recording.size(), nFirst + kCompared) << "the pluck was not heard";

    CPluckedStrum offline(*m_pVoice, kWaveOutFallbackFormat.nRate, kStrings, {{kStrings - 1, kHighE, 0.0}});
    std::vector<float> wanted(nFirst + kCompared + 1);
    offline.Render(wanted.data(), wanted.size());
    // The offline strum's first sample that rounds to something is the recording's first.
    std::size_t nWantedFirst = 0;
    while (nWantedFirst < wanted.size() && std::lrint(wanted[nWantedFirst] * 32768.0f) == 0)
        ++nWantedFirst;
    ASSERT_LT(nWantedFirst + kCompared, wanted.size());
    for (std::size_t n = 0; n < kCompared; ++n)
        ASSERT_NEAR(recording[nFirst + n], std::lrint(wanted[nWantedFirst + n] * 32768.0f), 1) << "sample " << n;
}

TEST_F(PluckedLiveStreamTest, PlucksComeFromTwoThreadsWhileItPlaysAndAfterAStop)
{
    CPluckedLiveStream stream(*m_pVoice, kStrings);
    auto pluckAll = [&](int nFirstString) {
        for (int i = 0; i < 100; ++i)
        {
            EXPECT_TRUE(stream.Pluck((nFirstString + i) % kStrings, 110.0 * (1 + i % 4)));
            std::this_thread::sleep_for(1ms);
        }
    };
    std::thread other(pluckAll, 3);
    pluckAll(0);
    other.join();
    EXPECT_TRUE(WaveOutIsStreamPlaying(&stream));
    // Stopped while it rings; asked no more once that has returned.
    ASSERT_EQ(WaveOutStopStream(&stream), MMSYSERR_NOERROR);
    EXPECT_FALSE(WaveOutIsStreamPlaying(&stream));
    // A pluck after that joins the output again.
    ASSERT_TRUE(stream.Pluck(0, 82.41));
    EXPECT_TRUE(WaveOutIsStreamPlaying(&stream));
}

TEST_F(PluckedLiveStreamTest, AStringOutOfRangeOrWithoutPitchIsNotPlucked)
{
    CPluckedLiveStream stream(*m_pVoice, kStrings);
    EXPECT_FALSE(stream.Pluck(-1, kHighE));
    EXPECT_FALSE(stream.Pluck(kStrings, kHighE));
    EXPECT_FALSE(stream.Pluck(0, 0.0));
    EXPECT_FALSE(WaveOutIsStreamPlaying(&stream));
}

} // namespace
