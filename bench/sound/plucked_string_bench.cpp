// SPDX-License-Identifier: MIT
#include "plucked_string.h"
#include "plucked_voice.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace
{

constexpr double kRate = 48000.0;

// One second of one ringing string at 48 kHz, in device-sized blocks of 480 samples.
// cpu_per_audio_second is the share of one core the string takes while it sounds.
void BM_PluckedStringSecond(benchmark::State& state, const char* pszVoice, int nPitch)
{
    CPluckedString string(*FindPluckedVoice(pszVoice), kRate);
    std::vector<float> block(480);
    for (auto _ : state)
    {
        // A fresh pluck every second keeps the string sounding (and its silence check off).
        string.Pluck(EqualTemperedFrequency(nPitch));
        for (int i = 0; i < static_cast<int>(kRate) / static_cast<int>(block.size()); ++i)
            string.AddTo(block.data(), block.size());
        benchmark::DoNotOptimize(block.data());
        benchmark::ClobberMemory();
    }
    state.counters["cpu_per_audio_second"] =
        benchmark::Counter(1.0, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK_CAPTURE(BM_PluckedStringSecond, steel_low_e, "steel", 40)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_PluckedStringSecond, steel_high_e, "steel", 64)->Unit(benchmark::kMillisecond);
// A course of two strings costs twice the loop.
BENCHMARK_CAPTURE(BM_PluckedStringSecond, mandolin_course, "mandolin", 55)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_PluckedStringSecond, bass_low_e, "bass", 28)->Unit(benchmark::kMillisecond);

} // namespace
