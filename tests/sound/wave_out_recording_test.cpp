// SPDX-License-Identifier: MIT
#include "audio/wave_out.h"
#include "audio/wave_out_testing.h"

#include "device_recording.h"
#include "dialog_pitch_state.h"
#include "message_recorder.h"
#include "string_voice.h"
#include "strum.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

namespace
{

using namespace std::chrono_literals;
using Samples = std::vector<int>;

constexpr int kSilence = 128;

// Run on SDL's disk driver: every sample that the device plays lands in a file of its
// own per test, which is read back once the last handle has closed the device, and
// turned back into the mix that the device converted.
class CWaveOutRecordingTest : public ::testing::Test
{
protected:

    Samples Recording() const
    {
        std::size_t nBadSteps = 0;
        const std::vector<std::uint8_t> mix = device_recording::ReadMix(m_recording.GetPath().string(), &nBadSteps);
        EXPECT_EQ(nBadSteps, 0u) << "the output is not the mix converted to the device's rate";
        return Samples(mix.begin(), mix.end());
    }

    static HWAVEOUT Open()
    {
        const WAVEFORMATEX format{WAVE_FORMAT_PCM, 1, 11025, 11025, 1, 8, 0};
        HWAVEOUT hwo = nullptr;
        EXPECT_EQ(waveOutOpen(&hwo, WAVE_MAPPER, &format, 0, 0, CALLBACK_NULL), MMSYSERR_NOERROR);
        return hwo;
    }

    static void Write(HWAVEOUT hwo, WAVEHDR& header, std::vector<char>& samples)
    {
        header = WAVEHDR{};
        header.lpData = samples.data();
        header.dwBufferLength = static_cast<DWORD>(samples.size());
        ASSERT_EQ(waveOutPrepareHeader(hwo, &header, sizeof(WAVEHDR)), MMSYSERR_NOERROR);
        ASSERT_EQ(waveOutWrite(hwo, &header, sizeof(WAVEHDR)), MMSYSERR_NOERROR);
    }

    device_recording::CRecordingFile m_recording;
};

// Adds a voice's samples at an offset to a mix, each sum clipped to the 8-bit range.
void MixIn(Samples& mix, const Samples& voice, std::size_t nStart)
{
    for (std::size_t i = 0; i < voice.size() && nStart + i < mix.size(); ++i)
        mix[nStart + i] = std::clamp(mix[nStart + i] + voice[i] - kSilence, 0, 255);
}

TEST_F(CWaveOutRecordingTest, SixStringsStrummed100MsApartRingTogetherAsTheirMix)
{
    const CMessageRecorder messages;
    CDialogPitchState dialog;
    dialog.Select(L"E;E;0;0,2,2,1,0,0");
    ASSERT_TRUE(messages.Texts().empty());
    ASSERT_GT(GetOutputBufferFrames(), 0u);
    // The device's periods, in mixed samples.
    const std::size_t nFrames = GetOutputBufferFrames() / 4;

    StrumChord(dialog, [](unsigned) {}, [](StrumClock::time_point deadline) { std::this_thread::sleep_until(deadline); });
    std::this_thread::sleep_for(600ms);
    std::vector<Samples> tones; // in the order of the strum, slot 5 first
    for (int nSlot = 5; nSlot >= 0; --nSlot)
        tones.emplace_back(dialog.GetVoice(nSlot)->GetBuffer() + 44, dialog.GetVoice(nSlot)->GetBuffer() + 5044);
    // Closing the last handle closes the device, and SDL closes the file.
    dialog.DestroyVoices();

    const Samples recording = Recording();
    // Each tone starts where the recording first departs from the mix of the tones before
    // it. A tone starts with its peak (30 or more above silence), so the departure is at
    // its first sample.
    Samples mix(recording.size(), kSilence);
    std::vector<std::size_t> starts;
    for (const Samples& tone : tones)
    {
        const std::size_t nFrom = starts.empty() ? 0 : starts.back() + 1;
        const auto it = std::mismatch(recording.begin() + static_cast<long>(nFrom), recording.end(),
                                      mix.begin() + static_cast<long>(nFrom));
        ASSERT_NE(it.first, recording.end()) << "tone " << starts.size() << " never sounded";
        starts.push_back(static_cast<std::size_t>(it.first - recording.begin()));
        MixIn(mix, tone, starts.back());
    }
    ASSERT_GE(recording.size(), starts.back() + 5000);

    // The whole recording, silence, six tones and their overlaps, is the offline mix.
    for (std::size_t i = 0; i < recording.size(); ++i)
        ASSERT_EQ(recording[i], mix[i]) << "sample " << i;

    // Tones start on the device's period boundaries, about 100 ms (1102.5 samples) apart
    // in real time. The disk driver paces itself with sleeps of whole milliseconds, 2 ms
    // for each 2.9 ms period, so its recording runs up to half again as fast as real
    // time; and the sleeps wake up late on a loaded machine.
    for (std::size_t k = 0; k < starts.size(); ++k)
    {
        EXPECT_EQ(starts[k] % nFrames, 0u) << "tone " << k;
        if (k > 0)
        {
            EXPECT_GE(starts[k] - starts[k - 1], 661u) << "tone " << k;
            EXPECT_LE(starts[k] - starts[k - 1], 1800u) << "tone " << k;
        }
    }
}

TEST_F(CWaveOutRecordingTest, LoudSumsClipInsteadOfWrappingAround)
{
    HWAVEOUT handles[4] = {Open(), Open(), Open(), Open()};
    std::vector<char> high(2000, static_cast<char>(250));
    std::vector<char> low(2000, static_cast<char>(5));
    WAVEHDR headers[4];
    Write(handles[0], headers[0], high);
    Write(handles[1], headers[1], high);
    std::this_thread::sleep_for(300ms);
    Write(handles[2], headers[2], low);
    Write(handles[3], headers[3], low);
    std::this_thread::sleep_for(300ms);
    for (HWAVEOUT hwo : handles)
        ASSERT_EQ(waveOutClose(hwo), MMSYSERR_NOERROR);

    const Samples recording = Recording();
    // 250 + 250 - 128 would wrap to 116, 5 + 5 - 128 to 138. A lone 250 or 5 shows up
    // only when the two writes of a pair fall into different device periods.
    const std::size_t nFrames = 64 / 4;
    const std::set<int> values(recording.begin(), recording.end());
    const std::set<int> allowed{0, 5, 128, 250, 255};
    EXPECT_TRUE(std::includes(allowed.begin(), allowed.end(), values.begin(), values.end()));
    EXPECT_GE(std::count(recording.begin(), recording.end(), 255), static_cast<long>(2000 - 2 * nFrames));
    EXPECT_GE(std::count(recording.begin(), recording.end(), 0), static_cast<long>(2000 - 2 * nFrames));
}

TEST_F(CWaveOutRecordingTest, WritesAreCopiedRestartAndResetStopsAtOnce)
{
    HWAVEOUT hwo = Open();
    const std::size_t nFrames = GetOutputBufferFrames() / 4; // in mixed samples
    // Two patterns on either side of silence: 1..127, then 129..255.
    const auto pattern = [](int nBase)
    {
        Samples samples(5000);
        for (std::size_t i = 0; i < samples.size(); ++i)
            samples[i] = nBase + static_cast<int>(i % 127);
        return samples;
    };
    const Samples first = pattern(1);
    const Samples second = pattern(129);
    std::vector<char> buffer(first.begin(), first.end());
    WAVEHDR header{};
    Write(hwo, header, buffer);
    std::this_thread::sleep_for(150ms);
    // Rewriting the buffer after the write does not reach what plays; the next write does.
    std::copy(second.begin(), second.end(), buffer.begin());
    std::this_thread::sleep_for(50ms);
    Write(hwo, header, buffer);
    std::this_thread::sleep_for(100ms);
    ASSERT_EQ(waveOutReset(hwo), MMSYSERR_NOERROR);
    std::this_thread::sleep_for(100ms);
    ASSERT_EQ(waveOutClose(hwo), MMSYSERR_NOERROR);

    // Silence, the start of the first pattern, the start of the second, silence.
    const Samples recording = Recording();
    const auto itFirst = std::find_if(recording.begin(), recording.end(), [](int n) { return n != kSilence; });
    const auto itSecond = std::find_if(itFirst, recording.end(), [](int n) { return n > kSilence; });
    const auto itTail = std::find(itSecond, recording.end(), kSilence);
    ASSERT_NE(itTail, recording.end());
    const auto nFirst = static_cast<std::size_t>(itFirst - recording.begin());
    const auto nSecond = static_cast<std::size_t>(itSecond - recording.begin());
    const auto nTail = static_cast<std::size_t>(itTail - recording.begin());
    // The second write cut the first pattern short, the reset the second.
    ASSERT_LT(nSecond - nFirst, 5000u);
    ASSERT_LT(nTail - nSecond, 5000u);
    EXPECT_TRUE(std::equal(itFirst, itSecond, first.begin()));
    EXPECT_TRUE(std::equal(itSecond, itTail, second.begin()));
    EXPECT_TRUE(std::all_of(itTail, recording.end(), [](int n) { return n == kSilence; }));
    EXPECT_EQ(nFirst % nFrames, 0u);
    EXPECT_EQ(nSecond % nFrames, 0u);
    EXPECT_EQ(nTail % nFrames, 0u);
}

} // namespace
