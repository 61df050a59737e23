// SPDX-License-Identifier: MIT
// What one velantro-chord picture or sound file costs, from the chord to the file on
// disk (the program's start-up and the book's loading not counted). No display needed.
#include "chord.h"
#include "core/atomic_file.h"
#include "cairo_pictures.h"
#include "instrument.h"
#include "sound_file.h"
#include "strum_wave.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <string>

namespace
{

const CChord& BarreChord()
{
    static const CChord chord(L"G;G (3fr);3;1,3,3,2,1,1");
    return chord;
}

std::string ScratchFile(const char* pszName)
{
    return (std::filesystem::temp_directory_path() / pszName).string();
}

// The file's bytes made by encode, then written as the program writes its outputs.
template <typename Encode>
bool MakeFile(const std::string& strPath, Encode encode)
{
    std::string strBytes;
    std::wstring strError;
    return encode(strBytes).empty() && WriteFileAtomically(strPath, strBytes, strError);
}

std::string Render(EPictureFormat eFormat, int nScale, std::string& strBytes)
{
    static CCairoPictures pictures;
    SPictureOptions options;
    options.nScale = nScale;
    options.nMask = 0x20;
    return pictures.Render(BarreChord(), eFormat, options, strBytes);
}

void BM_RenderPng(benchmark::State& state)
{
    const std::string strPath = ScratchFile("velantro-chord-bench.png");
    const int nScale = static_cast<int>(state.range(0));
    for (auto _ : state)
        if (!MakeFile(strPath, [nScale](std::string& strBytes) { return Render(EPictureFormat::Png, nScale, strBytes); }))
            state.SkipWithError("render failed");
    std::remove(strPath.c_str());
}
BENCHMARK(BM_RenderPng)->Arg(1)->Arg(3)->Unit(benchmark::kMillisecond);

void BM_RenderSvg(benchmark::State& state)
{
    const std::string strPath = ScratchFile("velantro-chord-bench.svg");
    for (auto _ : state)
        if (!MakeFile(strPath, [](std::string& strBytes) { return Render(EPictureFormat::Svg, 1, strBytes); }))
            state.SkipWithError("render failed");
    std::remove(strPath.c_str());
}
BENCHMARK(BM_RenderSvg)->Unit(benchmark::kMillisecond);

void BM_RenderPdf(benchmark::State& state)
{
    const std::string strPath = ScratchFile("velantro-chord-bench.pdf");
    for (auto _ : state)
        if (!MakeFile(strPath, [](std::string& strBytes) { return Render(EPictureFormat::Pdf, 1, strBytes); }))
            state.SkipWithError("render failed");
    std::remove(strPath.c_str());
}
BENCHMARK(BM_RenderPdf)->Unit(benchmark::kMillisecond);

void BM_StrumWav(benchmark::State& state)
{
    const std::string strPath = ScratchFile("velantro-chord-bench.wav");
    for (auto _ : state)
        if (!MakeFile(strPath, [](std::string& strBytes)
                      { return EncodeSound(MixStrum(BarreChord(), theory::StandardGuitar(), 100), ESoundFormat::Wav, strBytes); }))
            state.SkipWithError("write failed");
    std::remove(strPath.c_str());
}
BENCHMARK(BM_StrumWav)->Unit(benchmark::kMillisecond);

void BM_MixStrum(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(MixStrum(BarreChord(), theory::StandardGuitar(), 100));
}
BENCHMARK(BM_MixStrum)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
