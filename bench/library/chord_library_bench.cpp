// SPDX-License-Identifier: MIT
#include "chord_library.h"

#include "message_box.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <unistd.h>

namespace
{

// A library file of nRoots roots with nLines lines each, every line the same length,
// so that halving the lines halves the bytes.
std::string WriteLibrary(int nRoots, int nLines)
{
    char pattern[] = "/tmp/velantro-bench-XXXXXX";
    const int hFile = mkstemp(pattern);
    if (hFile >= 0)
        close(hFile);
    std::ofstream file(pattern, std::ios::binary);
    char line[96];
    for (int r = 0; r < nRoots; ++r)
    {
        for (int i = 0; i < nLines; ++i)
        {
            std::snprintf(line, sizeof line, "R%02d;R%02d m7 (%04dfr);%d;-1,3,2,0,1,0\r\n", r, r, i, i % 12);
            file << line;
        }
    }
    return pattern;
}

void LoadLibrary(benchmark::State& state)
{
    const MessageBoxHandler previous = SetMessageBoxHandler([](const std::wstring&) {});
    const std::string strPath = WriteLibrary(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    const std::wstring strWidePath(strPath.begin(), strPath.end());
    for (auto _ : state)
    {
        CChordLibrary* pLibrary = new CChordLibrary(strWidePath);
        benchmark::DoNotOptimize(pLibrary->GetRootCount());
        state.PauseTiming();
        delete pLibrary;
        pLibrary = nullptr;
        state.ResumeTiming();
    }
    std::remove(strPath.c_str());
    SetMessageBoxHandler(previous);
}

} // namespace

BENCHMARK(LoadLibrary)->Args({20, 2000})->Args({20, 1000})->Unit(benchmark::kMillisecond);
