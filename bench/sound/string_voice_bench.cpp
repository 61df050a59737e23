// SPDX-License-Identifier: MIT
#include "string_voice.h"

#include "chord.h"
#include "core/message_box.h"
#include "pitch_model.h"
#include "strum.h"

#include <benchmark/benchmark.h>

#include <cstdint>

namespace
{

// One chord selection once the six voices exist: six re-syntheses of 5000 samples.
void BM_UpdateVoicesSixStrings(benchmark::State& state)
{
    // Without an output device every new voice would show its message; they do not matter here.
    const MessageBoxHandler previous = SetMessageBoxHandler([](const std::wstring&) {});
    double noteTable[pitch::kNoteTableSize] = {};
    std::int32_t tuning[CChord::kStringCount] = {};
    double stringFreq[CChord::kStringCount] = {};
    CStringVoice* voices[CChord::kStringCount] = {};
    pitch::InitPitchTables(noteTable, tuning);
    const CChord chord(L"E;E;0;0,2,2,1,0,0");
    pitch::UpdateVoices(chord, noteTable, tuning, stringFreq, voices);
    for (auto _ : state)
    {
        pitch::UpdateVoices(chord, noteTable, tuning, stringFreq, voices);
        benchmark::DoNotOptimize(voices[0]->GetBuffer()[44 + 4999]);
        benchmark::ClobberMemory();
    }
    DestroyVoices(voices);
    SetMessageBoxHandler(previous);
}
BENCHMARK(BM_UpdateVoicesSixStrings)->Unit(benchmark::kMicrosecond);

} // namespace
