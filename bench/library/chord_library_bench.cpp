// SPDX-License-Identifier: MIT
#include "chord_library.h"


#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/resource.h>
#include <unistd.h>

namespace
{

// A chord book of nRoots roots with nLines lines each, every line the same length,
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
    const std::string strPath = WriteLibrary(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    for (auto _ : state)
    {
        CChordLibrary* pLibrary = new CChordLibrary(strPath);
        benchmark::DoNotOptimize(pLibrary->GetRootCount());
        state.PauseTiming();
        delete pLibrary;
        pLibrary = nullptr;
        state.ResumeTiming();
    }
    std::remove(strPath.c_str());
}

// A file in a directory of its own under the temporary directory, removed with it.
class CTemporaryFile
{
public:
    CTemporaryFile()
    {
        std::string strTemplate = (std::filesystem::temp_directory_path() / "velantro-bench-XXXXXX").string();
        if (mkdtemp(strTemplate.data()))
            m_strDirectory = strTemplate;
    }
    ~CTemporaryFile()
    {
        std::error_code error;
        if (!m_strDirectory.empty())
            std::filesystem::remove_all(m_strDirectory, error);
    }
    CTemporaryFile(const CTemporaryFile&) = delete;
    CTemporaryFile& operator=(const CTemporaryFile&) = delete;

    std::string Path() const { return m_strDirectory + "/velantro.txt"; }

private:
    std::string m_strDirectory;
};

double PeakResidentMegabytes()
{
    rusage usage = {};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

// 200 MB of comment lines and two chords: the loader's memory must not follow the
// file's size. Runs first, so that the process's peak is this load's.
void LoadComments(benchmark::State& state)
{
    const std::size_t nBytes = static_cast<std::size_t>(state.range(0)) << 20;
    CTemporaryFile file;
    {
        std::ofstream out(file.Path(), std::ios::binary);
        const std::string strComment = "# " + std::string(77, '-') + "\r\n";
        for (std::size_t n = 0; n < nBytes; n += strComment.size())
            out << strComment;
        out << "C;C;0;-1,3,2,0,1,0\r\nG;G;0;3,2,0,0,0,3\r\n";
    }
    const double dBefore = PeakResidentMegabytes();
    for (auto _ : state)
    {
        CChordLibrary* pLibrary = new CChordLibrary(file.Path());
        benchmark::DoNotOptimize(pLibrary->GetRootCount());
        delete pLibrary;
        pLibrary = nullptr;
    }
    state.counters["peak_rss_MB"] = PeakResidentMegabytes();
    state.counters["peak_rss_before_MB"] = dBefore;
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * nBytes));
}

// 2,000 chords of one root and 2,500 more lines of it, each refused.
void LoadRefusals(benchmark::State& state)
{
    long nRefused = 0;
    CTemporaryFile file;
    {
        std::ofstream out(file.Path(), std::ios::binary);
        for (int i = 0; i < CChordLibrary::MAX_CHORDS_PER_ROOT + state.range(0); ++i)
            out << "A;A" << i << ";0;-1,0,2,2,1,0\r\n";
    }
    for (auto _ : state)
    {
        CChordLibrary* pLibrary = new CChordLibrary;
        nRefused = pLibrary->Load(file.Path()).nRefused;
        benchmark::DoNotOptimize(pLibrary->GetRootCount());
        state.PauseTiming();
        delete pLibrary;
        pLibrary = nullptr;
        state.ResumeTiming();
    }
    state.counters["refused"] = static_cast<double>(nRefused);
}

} // namespace

BENCHMARK(LoadComments)->Arg(200)->Unit(benchmark::kMillisecond);
BENCHMARK(LoadRefusals)->Arg(2500)->Unit(benchmark::kMillisecond);
BENCHMARK(LoadLibrary)->Args({20, 2000})->Args({20, 1000})->Unit(benchmark::kMillisecond);
