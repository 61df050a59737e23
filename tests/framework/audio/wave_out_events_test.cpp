// SPDX-License-Identifier: MIT
// What the output tells on its own: each case picks its SDL driver before the output's
// first use, and runs in a process of its own.
#include "audio/wave_out.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <mutex>
#include <thread>
#include <vector>

namespace
{

// The events heard, from whichever thread told them.
class CHeardEvents
{
public:
    std::vector<CWaveOutEvent> Get()
    {
        std::lock_guard lock(m_mutex);
        return m_events;
    }

private:
    std::mutex m_mutex;
    std::vector<CWaveOutEvent> m_events;
    CEventListening<CWaveOutEvent> m_listening{GetWaveOutEvents(), [this](const CWaveOutEvent& event) {
                                                   std::lock_guard lock(m_mutex);
                                                   m_events.push_back(event);
                                               }};
};

HWAVEOUT Open()
{
    const WAVEFORMATEX format{WAVE_FORMAT_PCM, 1, kWaveOutSampleRate, kWaveOutSampleRate, 1, 8, 0};
    HWAVEOUT hwo = nullptr;
    EXPECT_EQ(waveOutOpen(&hwo, WAVE_MAPPER, &format, 0, 0, CALLBACK_NULL), MMSYSERR_NOERROR);
    return hwo;
}

TEST(WaveOutEventsTest, NoDeviceIsToldOnceWithTheDriverAndSdlsReasonAndNothingIsWritten)
{
    ::setenv("SDL_AUDIODRIVER", "velantro-no-such-driver", 1);
    CHeardEvents heard;
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(waveOutGetNumDevs(), 0u);
    EXPECT_EQ(waveOutGetNumDevs(), 0u);
    const WAVEFORMATEX format{WAVE_FORMAT_PCM, 1, kWaveOutSampleRate, kWaveOutSampleRate, 1, 8, 0};
    HWAVEOUT hwo = nullptr;
    EXPECT_NE(waveOutOpen(&hwo, WAVE_MAPPER, &format, 0, 0, CALLBACK_NULL), MMSYSERR_NOERROR);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");

    const std::vector<CWaveOutEvent> events = heard.Get();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].eKind, EWaveOutEvent::NoDevice);
    EXPECT_FALSE(GetOutputDeviceError().empty());
    EXPECT_EQ(events[0].strText,
              "no audio output device: SDL_AUDIODRIVER=velantro-no-such-driver, error " + GetOutputDeviceError());
    EXPECT_FALSE(IsOutputDeviceLost()) << "a device never had is not lost";
}

// SDL's disk driver stops its device once it cannot write its file: the output's next
// write finds it lost and opens it again.
TEST(WaveOutEventsTest, ADeviceThatStopsIsToldLostThenBack)
{
    ::setenv("SDL_AUDIODRIVER", "disk", 1);
    ::setenv("SDL_DISKAUDIOFILE", "/dev/full", 1);
    CHeardEvents heard;
    HWAVEOUT hwo = Open();
    ASSERT_NE(hwo, nullptr);
    std::vector<char> samples(2000, static_cast<char>(0x80));
    WAVEHDR header{};
    header.lpData = samples.data();
    header.dwBufferLength = static_cast<DWORD>(samples.size());
    ASSERT_EQ(waveOutPrepareHeader(hwo, &header, sizeof(WAVEHDR)), MMSYSERR_NOERROR);
    EXPECT_FALSE(IsOutputDeviceLost());
    // Written again until a write finds the device stopped; a minute at the most.
    for (int i = 0; i < 6000 && heard.Get().empty(); ++i)
    {
        ASSERT_EQ(waveOutWrite(hwo, &header, sizeof(WAVEHDR)), MMSYSERR_NOERROR);
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    const std::vector<CWaveOutEvent> events = heard.Get();
    ASSERT_GE(events.size(), 2u);
    EXPECT_EQ(events[0].eKind, EWaveOutEvent::DeviceLost);
    EXPECT_EQ(events[0].strText, "audio output device lost (disk)");
    EXPECT_EQ(events[1].eKind, EWaveOutEvent::DeviceBack);
    EXPECT_EQ(events[1].strText, "audio output device back (disk)");
    EXPECT_FALSE(IsOutputDeviceLost());
    EXPECT_EQ(waveOutClose(hwo), MMSYSERR_NOERROR);
}

} // namespace
