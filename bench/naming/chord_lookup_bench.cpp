// SPDX-License-Identifier: MIT
// A typed name found in the shipped book, beside a slash chord composed over its bass and
// one that cannot be: what Enter in the root box costs.
#include "chord_library.h"
#include "chord_lookup.h"
#include "core/text_converter.h"

#include <benchmark/benchmark.h>

namespace
{

const CChordLibrary& Book()
{
    static const CChordLibrary library(MultiByteToWide(VELANTRO_CHORD_BOOK));
    return library;
}

void FindName(benchmark::State& state, const wchar_t* pszName)
{
    const CChordLookup lookup(Book());
    for (auto _ : state)
        benchmark::DoNotOptimize(lookup.Find(pszName));
}

BENCHMARK_CAPTURE(FindName, book_chord, L"Am7");
BENCHMARK_CAPTURE(FindName, book_slash_chord, L"G/F#");
BENCHMARK_CAPTURE(FindName, composed_slash_chord, L"Am7/F");
BENCHMARK_CAPTURE(FindName, not_composable, L"Cmaj13/Bb");
BENCHMARK_CAPTURE(FindName, unknown, L"Xq7");

} // namespace
