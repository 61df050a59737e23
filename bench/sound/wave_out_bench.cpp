// SPDX-License-Identifier: MIT
#include "audio/wave_out.h"
#include "audio/wave_out_testing.h"

#include <benchmark/benchmark.h>

namespace
{

// The buffering that the audio driver grants the shared device (SDL_AUDIODRIVER picks
// the driver), and how long the first handle takes to open and the last to close it.
void BM_AudioBuffering(benchmark::State& state)
{
    const WAVEFORMATEX format{WAVE_FORMAT_PCM, 1, 11025, 11025, 1, 8, 0};
    UINT nFrames = 0;
    for (auto _ : state)
    {
        HWAVEOUT hwo = nullptr;
        if (waveOutOpen(&hwo, WAVE_MAPPER, &format, 0, 0, CALLBACK_NULL) != MMSYSERR_NOERROR)
        {
            state.SkipWithError("no audio output device");
            return;
        }
        nFrames = GetOutputBufferFrames();
        waveOutClose(hwo);
    }
    state.counters["buffer_frames"] = nFrames;
    state.counters["buffer_ms"] = nFrames * 1000.0 / format.nSamplesPerSec;
}
BENCHMARK(BM_AudioBuffering)->Unit(benchmark::kMillisecond)->Iterations(10);

} // namespace
