// SPDX-License-Identifier: MIT
#include "string_voice.h"

#include "chord.h"
#include "string_voices.h"

#include <benchmark/benchmark.h>

#include <cstdint>

namespace
{

// One chord selection once the six voices exist: six re-syntheses of 5000 samples.
void BM_UpdateVoicesSixStrings(benchmark::State& state)
{
    CStringVoices voices;
    const CChord chord(L"E;E;0;0,2,2,1,0,0");
    voices.UpdateVoices(chord);
    for (auto _ : state)
    {
        voices.UpdateVoices(chord);
        benchmark::DoNotOptimize(voices.GetVoice(0)->GetBuffer()[44 + 4999]);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_UpdateVoicesSixStrings)->Unit(benchmark::kMicrosecond);

} // namespace
