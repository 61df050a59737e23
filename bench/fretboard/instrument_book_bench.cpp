// SPDX-License-Identifier: MIT
// Switching the instrument or the tuning makes its whole book: one generation per preset,
// beside its peer, reading the shipped guitar book from its file.
#include "chord_library.h"
#include "instrument_book.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cwchar>
#include <iterator>
#include <memory>
#include <string>

namespace
{

// Times the generating of a whole chord book for each tuning preset and, for comparison, the
// loading of the shipped book from its file. PresetArguments supplies the pairs of preset index
// and capo fret that GenerateBook reads as range 0 and range 1. The instrument is prepared and the
// voicings are counted outside the timed loop, so only the generating is measured.
void GenerateBook(benchmark::State& state)
{
    const theory::STuningPreset& preset = theory::kTuningPresets[state.range(0)];
    std::wstring strError;
    const theory::SInstrument instrument =
        theory::WithCapo(*theory::FindInstrument(preset.m_pszInstrument, preset.m_pszName, strError),
                         static_cast<int>(state.range(1)));
    // The wide names are narrowed character by character, which keeps them intact only while they
    // are plain ASCII.
    state.SetLabel(std::string(preset.m_pszInstrument, preset.m_pszInstrument + std::wcslen(preset.m_pszInstrument)) +
                   " " + std::string(preset.m_pszName, preset.m_pszName + std::wcslen(preset.m_pszName)) +
                   (state.range(1) > 0 ? " capo " + std::to_string(state.range(1)) : ""));
    std::string strBook;
    for (auto _ : state)
    {
        strBook = GenerateInstrumentBook(instrument);
        benchmark::DoNotOptimize(strBook.data());
    }
    // The book's voicings: its lines but the comments.
    const auto nLines = std::count(strBook.begin(), strBook.end(), '\n');
    std::size_t nComments = 0;
    // nAt moves from line start to line start. The text must end in a newline: the last step then
    // lands on size() and ends the loop. Three lines of which one starts with '#' count as 3 - 1 =
    // 2 voicings.
    for (std::size_t nAt = 0; nAt < strBook.size(); nAt = strBook.find('\n', nAt) + 1)
        nComments += strBook[nAt] == '#' ? 1 : 0;
    state.counters["voicings"] = static_cast<double>(static_cast<std::size_t>(nLines) - nComments);
}

void PresetArguments(benchmark::internal::Benchmark* pBenchmark)
{
    for (long n = 0; n < static_cast<long>(std::size(theory::kTuningPresets)); ++n)
        pBenchmark->Args({n, 0});
    // One extra run, the first preset with a capo at fret 2, to set beside the same preset without
    // one.
    pBenchmark->Args({0, 2});
}

BENCHMARK(GenerateBook)->Apply(PresetArguments)->Unit(benchmark::kMillisecond);

void ReadShippedBook(benchmark::State& state)
{
    for (auto _ : state)
    {
        // A new library for each pass, so that every load starts from an empty one; making and
        // destroying it is timed too.
        auto pLibrary = std::make_unique<CChordLibrary>();
        benchmark::DoNotOptimize(pLibrary->Load(VELANTRO_CHORD_BOOK));
    }
}

BENCHMARK(ReadShippedBook)->Unit(benchmark::kMillisecond);

} // namespace
