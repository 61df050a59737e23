// SPDX-License-Identifier: MIT
#pragma once

#include "audio/wave_out.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>
#include <vector>

#include <gtest/gtest.h>

// What SDL's disk driver recorded from the output device, in the fallback format
// (16-bit mono at four times the handles' rate), turned back into the 8-bit mix at
// 11,025 Hz that the device converted: every fourth output sample is a mixed one, and
// the three between lie on the straight line to the next.
namespace device_recording
{

static_assert(kWaveOutFallbackFormat.nRate == 4 * 11025 && kWaveOutFallbackFormat.nChannels == 1 &&
              !kWaveOutFallbackFormat.bFloat);

inline std::vector<std::int16_t> ReadSamples(const std::string& strPath)
{
    std::ifstream file(strPath, std::ios::binary);
    const std::vector<char> bytes{std::istreambuf_iterator<char>(file), {}};
    std::vector<std::int16_t> samples(bytes.size() / 2);
    if (!samples.empty())
        std::memcpy(samples.data(), bytes.data(), samples.size() * 2);
    return samples;
}

// The mix, and in nBadSteps the number of output samples off the line between the
// mixed samples on either side by more than one step of rounding.
inline std::vector<std::uint8_t> MixOf(const std::vector<std::int16_t>& samples, std::size_t* pBadSteps = nullptr)
{
    std::vector<std::uint8_t> mix;
    std::size_t nBad = 0;
    // Output sample 4 (n + 1) is mixed sample n.
    for (std::size_t i = 4; i < samples.size(); i += 4)
    {
        mix.push_back(static_cast<std::uint8_t>(samples[i] / 256 + 128));
        if (samples[i] % 256 != 0)
            ++nBad;
        if (i + 4 < samples.size())
            for (std::size_t k = 1; k < 4; ++k)
            {
                const int nLine = samples[i] + (samples[i + 4] - samples[i]) * static_cast<int>(k) / 4;
                if (std::abs(samples[i + k] - nLine) > 1)
                    ++nBad;
            }
    }
    if (pBadSteps)
        *pBadSteps = nBad;
    return mix;
}

inline std::vector<std::uint8_t> ReadMix(const std::string& strPath, std::size_t* pBadSteps = nullptr)
{
    return MixOf(ReadSamples(strPath), pBadSteps);
}

// Where SDL's disk driver records for the test that runs: a file of its own in the
// temporary directory, removed at the end.
class CRecordingFile
{
public:
    CRecordingFile()
        : m_path(std::filesystem::temp_directory_path() /
                 ("velantro-" + std::to_string(::getpid()) + "-" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".raw"))
    {
        ::setenv("SDL_DISKAUDIOFILE", m_path.c_str(), 1);
    }
    ~CRecordingFile() { std::filesystem::remove(m_path); }
    CRecordingFile(const CRecordingFile&) = delete;
    CRecordingFile& operator=(const CRecordingFile&) = delete;

    const std::filesystem::path& GetPath() const { return m_path; }

private:
    std::filesystem::path m_path;
};

} // namespace device_recording
