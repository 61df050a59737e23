// SPDX-License-Identifier: MIT
#include "chord_library.h"

#include "core/message_box.h"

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
    const MessageBoxHandler previous = SetMessageBoxHandler([](const std::wstring&) {});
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
    SetMessageBoxHandler(previous);
}

// 2,000 chords of one root and 2,500 more lines of it, each refused: two boxes.
void LoadRefusals(benchmark::State& state)
{
    int nBoxes = 0;
    const MessageBoxHandler previous = SetMessageBoxHandler([&nBoxes](const std::wstring&) { ++nBoxes; });
    CTemporaryFile file;
    {
        std::ofstream out(file.Path(), std::ios::binary);
        for (int i = 0; i < CChordLibrary::MAX_CHORDS_PER_ROOT + state.range(0); ++i)
            out << "A;A" << i << ";0;-1,0,2,2,1,0\r\n";
    }
    for (auto _ : state)
    {
        nBoxes = 0;
        CChordLibrary* pLibrary = new CChordLibrary(file.Path());
        benchmark::DoNotOptimize(pLibrary->GetRootCount());
        state.PauseTiming();
        delete pLibrary;
        pLibrary = nullptr;
        state.ResumeTiming();
    }
    state.counters["boxes"] = nBoxes;
    SetMessageBoxHandler(previous);
}

} // namespace

BENCHMARK(LoadComments)->Arg(200)->Unit(benchmark::kMillisecond);
BENCHMARK(LoadRefusals)->Arg(2500)->Unit(benchmark::kMillisecond);
BENCHMARK(LoadLibrary)->Args({20, 2000})->Args({20, 1000})->Unit(benchmark::kMillisecond);
