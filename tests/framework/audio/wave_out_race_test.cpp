// SPDX-License-Identifier: MIT
#include "audio/wave_out.h"
#include "audio/wave_out_testing.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <vector>

namespace
{

// Run under ThreadSanitizer on SDL's dummy driver, whose audio thread mixes every ~11 ms:
// the user-interface side rewrites, writes and resets its buffers as fast as it can,
// and opens and closes handles (and with them the device) in between.
TEST(WaveOutRaceTest, RewritingAndRestartingWhileTheAudioThreadMixes)
{
    const WAVEFORMATEX format{WAVE_FORMAT_PCM, 1, 11025, 11025, 1, 8, 0};
    constexpr int kHandles = 6;
    HWAVEOUT handles[kHandles] = {};
    std::vector<char> buffers[kHandles];
    WAVEHDR headers[kHandles] = {};
    for (int i = 0; i < kHandles; ++i)
    {
        ASSERT_EQ(waveOutOpen(&handles[i], WAVE_MAPPER, &format, 0, 0, CALLBACK_NULL), MMSYSERR_NOERROR);
        buffers[i].resize(5000);
        headers[i].lpData = buffers[i].data();
        headers[i].dwBufferLength = 5000;
    }

    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(1500);
    for (unsigned nRound = 0; std::chrono::steady_clock::now() < end; ++nRound)
    {
        const int i = static_cast<int>(nRound % kHandles);
        // The caller's buffer is rewritten right after it was written, as a re-synthesis does.
        std::memset(buffers[i].data(), static_cast<int>(nRound & 0xFF), buffers[i].size());
        ASSERT_EQ(waveOutPrepareHeader(handles[i], &headers[i], sizeof(WAVEHDR)), MMSYSERR_NOERROR);
        ASSERT_EQ(waveOutWrite(handles[i], &headers[i], sizeof(WAVEHDR)), MMSYSERR_NOERROR);
        std::memset(buffers[i].data(), 0x80, buffers[i].size());
        // A strum reads the output's clock while the audio thread keeps it.
        GetOutputStartTime(handles[(i + 1) % kHandles]);
        if (nRound % 7 == 0)
        {
            ASSERT_EQ(waveOutReset(handles[(i + 3) % kHandles]), MMSYSERR_NOERROR);
        }
        if (nRound % 50 == 0)
        {
            ASSERT_EQ(waveOutClose(handles[i]), MMSYSERR_NOERROR);
            ASSERT_EQ(waveOutOpen(&handles[i], WAVE_MAPPER, &format, 0, 0, CALLBACK_NULL), MMSYSERR_NOERROR);
        }
        if (nRound % 2000 == 0)
        {
            // All handles closed: the device and its audio thread go, and come back.
            for (HWAVEOUT& hwo : handles)
                ASSERT_EQ(waveOutClose(hwo), MMSYSERR_NOERROR);
            EXPECT_EQ(GetOutputBufferFrames(), 0u);
            for (HWAVEOUT& hwo : handles)
                ASSERT_EQ(waveOutOpen(&hwo, WAVE_MAPPER, &format, 0, 0, CALLBACK_NULL), MMSYSERR_NOERROR);
        }
    }
    for (HWAVEOUT hwo : handles)
        EXPECT_EQ(waveOutClose(hwo), MMSYSERR_NOERROR);
}

} // namespace
