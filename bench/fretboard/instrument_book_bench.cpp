// SPDX-License-Identifier: MIT
// Switching the instrument or the tuning makes its whole book: one generation per preset,
// beside its peer, reading the shipped guitar book from its file.
#include "chord_library.h"
#include "instrument_book.h"

#include <benchmark/benchmark.h>

#include <iterator>
#include <memory>
#include <string>

namespace
{

void GenerateBook(benchmark::State& state)
{
    const theory::STuningPreset& preset = theory::kTuningPresets[state.range(0)];
    std::wstring strError;
    const theory::SInstrument instrument =
        theory::WithCapo(*theory::FindInstrument(preset.m_pszInstrument, preset.m_pszName, strError),
                         static_cast<int>(state.range(1)));
    state.SetLabel(std::string(preset.m_pszInstrument, preset.m_pszInstrument + std::wcslen(preset.m_pszInstrument)) +
                   " " + std::string(preset.m_pszName, preset.m_pszName + std::wcslen(preset.m_pszName)) +
                   (state.range(1) > 0 ? " capo " + std::to_string(state.range(1)) : ""));
    std::size_t nBytes = 0;
    for (auto _ : state)
    {
        const std::string strBook = GenerateInstrumentBook(instrument);
        nBytes = strBook.size();
        benchmark::DoNotOptimize(strBook.data());
    }
    state.counters["bytes"] = static_cast<double>(nBytes);
}

void PresetArguments(benchmark::internal::Benchmark* pBenchmark)
{
    for (long n = 0; n < static_cast<long>(std::size(theory::kTuningPresets)); ++n)
        pBenchmark->Args({n, 0});
    pBenchmark->Args({0, 2});
}

BENCHMARK(GenerateBook)->Apply(PresetArguments)->Unit(benchmark::kMillisecond);

void ReadShippedBook(benchmark::State& state)
{
    for (auto _ : state)
    {
        auto pLibrary = std::make_unique<CChordLibrary>();
        benchmark::DoNotOptimize(pLibrary->Load(VELANTRO_CHORD_BOOK));
    }
}

BENCHMARK(ReadShippedBook)->Unit(benchmark::kMillisecond);

} // namespace
