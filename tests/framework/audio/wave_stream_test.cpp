// SPDX-License-Identifier: MIT
#include "audio/wave_out.h"
#include "audio/wave_stream.h"

#include "device_recording.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <thread>
#include <vector>

namespace
{

using namespace std::chrono_literals;

// A tone that knows its own samples: frame n is sin(n / 7) / 2, for nLength frames.
class CToneStream final : public CWaveStream
{
public:
    explicit CToneStream(std::size_t nLength) : m_nLength(nLength) {}

    static float Sample(std::size_t n) { return static_cast<float>(std::sin(static_cast<double>(n) / 7.0) / 2.0); }

    bool AddTo(float* pMix, std::size_t nFrames, int nRate) override
    {
        m_nRate = nRate;
        ++m_nCalls;
        for (std::size_t i = 0; i < nFrames && m_nNext < m_nLength; ++i)
            pMix[i] += Sample(m_nNext++);
        return m_nNext < m_nLength;
    }

    std::atomic<int> m_nRate = 0;
    std::atomic<int> m_nCalls = 0;

private:
    std::size_t m_nLength;
    std::size_t m_nNext = 0;
};

void WaitWhilePlaying(CWaveStream& stream)
{
    for (int i = 0; i < 500 && WaveOutIsStreamPlaying(&stream); ++i)
        std::this_thread::sleep_for(10ms);
}

// Run on SDL's disk driver, whose recording is the device's own 16-bit samples.
class CWaveStreamTest : public ::testing::Test
{
protected:
    device_recording::CRecordingFile m_recording;
};

TEST_F(CWaveStreamTest, AStreamSoundsAtTheDeviceRateSampleForSample)
{
    CToneStream stream(4410);
    ASSERT_EQ(WaveOutStartStream(&stream), MMSYSERR_NOERROR);
    WaitWhilePlaying(stream);
    EXPECT_FALSE(WaveOutIsStreamPlaying(&stream));
    ASSERT_EQ(WaveOutStopStream(&stream), MMSYSERR_NOERROR); // closes the device: the file is complete
    EXPECT_EQ(stream.m_nRate, kWaveOutFallbackFormat.nRate);

    const std::vector<std::int16_t> recording = device_recording::ReadSamples(m_recording.GetPath().string());
    std::size_t nFirst = 0;
    while (nFirst < recording.size() && recording[nFirst] == 0)
        ++nFirst;
    // The tone's frame 0 is 0 itself: it starts one frame before the first non-zero.
    ASSERT_GE(nFirst, 1u);
    ASSERT_GE(recording.size(), nFirst - 1 + 4410);
    for (std::size_t n = 0; n < 4410; ++n)
        ASSERT_EQ(recording[nFirst - 1 + n], static_cast<std::int16_t>(std::lrint(CToneStream::Sample(n) * 32768.0f)))
            << "frame " << n;
    for (std::size_t n = nFirst - 1 + 4410; n < recording.size(); ++n)
        ASSERT_EQ(recording[n], 0) << "after the tone, frame " << n;
}

TEST_F(CWaveStreamTest, AStoppedStreamIsAskedNoMore)
{
    CToneStream stream(44100 * 60);
    ASSERT_EQ(WaveOutStartStream(&stream), MMSYSERR_NOERROR);
    for (int i = 0; i < 500 && stream.m_nCalls == 0; ++i)
        std::this_thread::sleep_for(10ms);
    EXPECT_TRUE(WaveOutIsStreamPlaying(&stream));
    ASSERT_EQ(WaveOutStopStream(&stream), MMSYSERR_NOERROR);
    EXPECT_FALSE(WaveOutIsStreamPlaying(&stream));
    const int nCalls = stream.m_nCalls;
    std::this_thread::sleep_for(50ms);
    EXPECT_EQ(stream.m_nCalls, nCalls);
}

} // namespace
