// SPDX-License-Identifier: MIT
#include "audio_analysis.h"

#include "device_recording.h"
#include "pitch_model.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstring>
#include <fstream>
#include <iterator>
#include <numbers>
#include <sstream>

namespace audio_analysis
{
namespace
{

// The flux compares two plain windows of this length on either side of each step.
constexpr std::size_t kFluxWindow = 512;
constexpr std::size_t kFluxHop = 32;
// A new tone grows its note by this much at least: the quietest string starts at 30.
constexpr double kMinOnset = 10.0;
// Below this growth of magnitude (in sample units) nothing has started.
constexpr double kMinGrowth = 2.0;

double Value(std::uint8_t nSample)
{
    return static_cast<double>(nSample) - kSilence;
}

// For each step t, the largest growth of one note's magnitude from [t - kFluxWindow, t)
// to [t, t + kFluxWindow), in sample units, from running sums of the samples turned by
// each note's frequency. One note at a time: a new tone lies on its own note, where its
// growth peaks when the two windows meet at its start, while sums over closely spaced
// notes blur that peak.
std::vector<double> OnsetStrength(const std::vector<std::uint8_t>& samples)
{
    const std::size_t nSteps = samples.size() / kFluxHop + 1;
    std::vector<double> strength(nSteps, 0.0);
    std::vector<std::complex<double>> sums(samples.size() + 1);
    for (const double dFreq : pitch::kNoteTable)
    {
        const double dOmega = 2.0 * std::numbers::pi * dFreq / kSampleRate;
        sums[0] = 0.0;
        for (std::size_t n = 0; n < samples.size(); ++n)
            sums[n + 1] = sums[n] + std::polar(Value(samples[n]), -dOmega * static_cast<double>(n));
        auto magnitude = [&](std::size_t nBegin) {
            const std::size_t nEnd = std::min(nBegin + kFluxWindow, samples.size());
            return 2.0 * std::abs(sums[nEnd] - sums[nBegin]) / kFluxWindow;
        };
        for (std::size_t k = 1; k < nSteps; ++k)
        {
            const std::size_t t = k * kFluxHop;
            if (t < kFluxWindow || t >= samples.size())
                continue;
            strength[k] = std::max(strength[k], magnitude(t) - magnitude(t - kFluxWindow));
        }
    }
    return strength;
}

// Growth of every note's magnitude across nOnset.
std::vector<double> NoteGrowth(const std::vector<std::uint8_t>& samples, std::size_t nOnset,
                               std::size_t nLength)
{
    const auto nStart = static_cast<std::ptrdiff_t>(nOnset);
    const auto nSpan = static_cast<std::ptrdiff_t>(nLength);
    std::vector<double> growth;
    for (const double dFreq : pitch::kNoteTable)
        growth.push_back(ToneMagnitude(samples, nStart, nLength, dFreq) -
                         ToneMagnitude(samples, nStart - nSpan, nLength, dFreq));
    return growth;
}

} // namespace

std::vector<std::uint8_t> ReadRecording(const std::string& strPath)
{
    return device_recording::ReadMix(strPath);
}

std::vector<std::uint8_t> ReadMonitor(const std::string& strPath)
{
    std::ifstream file(strPath, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

std::vector<float> ReadFloatMonitor(const std::string& strPath)
{
    const std::vector<std::uint8_t> bytes = ReadMonitor(strPath);
    // A recording still being written may end inside a sample.
    std::vector<float> samples(bytes.size() / sizeof(float));
    std::memcpy(samples.data(), bytes.data(), samples.size() * sizeof(float));
    return samples;
}

std::ptrdiff_t FirstSound(const std::vector<std::uint8_t>& samples)
{
    const auto it = std::find_if(samples.begin(), samples.end(),
                                 [](std::uint8_t n) { return n != kSilence; });
    return it == samples.end() ? -1 : it - samples.begin();
}

std::vector<std::size_t> FindOnsets(const std::vector<std::uint8_t>& samples, std::size_t nMinGap)
{
    std::vector<std::size_t> onsets;
    const std::ptrdiff_t nFirst = FirstSound(samples);
    if (nFirst < 0)
        return onsets;
    const std::vector<double> flux = OnsetStrength(samples);
    const auto nReach = static_cast<std::ptrdiff_t>(nMinGap / kFluxHop);
    const auto nSteps = static_cast<std::ptrdiff_t>(flux.size());
    for (std::ptrdiff_t k = 0; k < nSteps; ++k)
    {
        if (flux[k] < kMinOnset)
            continue;
        // A peak is the largest value within the gap on both sides (the earliest on a tie).
        bool bPeak = true;
        for (std::ptrdiff_t j = std::max<std::ptrdiff_t>(0, k - nReach);
             bPeak && j <= std::min(nSteps - 1, k + nReach); ++j)
            bPeak = j == k || (j < k ? flux[j] < flux[k] : flux[j] <= flux[k]);
        if (!bPeak)
            continue;
        std::size_t nAt = static_cast<std::size_t>(k) * kFluxHop;
        // The step out of silence is exact; the flux only finds it to within a hop.
        if (onsets.empty() && nAt < static_cast<std::size_t>(nFirst) + nMinGap)
            nAt = static_cast<std::size_t>(nFirst);
        onsets.push_back(nAt);
    }
    return onsets;
}

double ToneMagnitude(const std::vector<std::uint8_t>& samples, std::ptrdiff_t nBegin,
                     std::size_t nLength, double dFreq)
{
    const double dOmega = 2.0 * std::numbers::pi * dFreq / kSampleRate;
    std::complex<double> sum;
    double dWeight = 0.0;
    for (std::size_t i = 0; i < nLength; ++i)
    {
        const double dHann = 0.5 - 0.5 * std::cos(2.0 * std::numbers::pi * static_cast<double>(i) /
                                                  static_cast<double>(nLength));
        dWeight += dHann;
        const std::ptrdiff_t n = nBegin + static_cast<std::ptrdiff_t>(i);
        if (n < 0 || n >= static_cast<std::ptrdiff_t>(samples.size()))
            continue;
        sum += std::polar(dHann * Value(samples[static_cast<std::size_t>(n)]),
                          -dOmega * static_cast<double>(n));
    }
    return dWeight > 0.0 ? 2.0 * std::abs(sum) / dWeight : 0.0;
}

int NewNote(const std::vector<std::uint8_t>& samples, std::size_t nOnset, std::size_t nLength)
{
    const std::vector<double> growth = NoteGrowth(samples, nOnset, nLength);
    const auto it = std::max_element(growth.begin(), growth.end());
    return *it < kMinGrowth ? -1 : static_cast<int>(it - growth.begin());
}

double NewPitch(const std::vector<std::uint8_t>& samples, std::size_t nOnset, std::size_t nLength,
                double dNear)
{
    const auto nStart = static_cast<std::ptrdiff_t>(nOnset);
    const auto nSpan = static_cast<std::ptrdiff_t>(nLength);
    const double dHalfStep = std::pow(2.0, 1.0 / 24.0);
    double dBest = dNear;
    double dBestGrowth = -1e300;
    for (double dFreq = dNear / dHalfStep; dFreq <= dNear * dHalfStep; dFreq += 0.25)
    {
        const double dGrowth = ToneMagnitude(samples, nStart, nLength, dFreq) -
                               ToneMagnitude(samples, nStart - nSpan, nLength, dFreq);
        if (dGrowth > dBestGrowth)
        {
            dBestGrowth = dGrowth;
            dBest = dFreq;
        }
    }
    return dBest;
}

std::vector<int> NewNotes(const std::vector<std::uint8_t>& samples, std::size_t nOnset,
                          std::size_t nLength, double dShare)
{
    const std::vector<double> growth = NoteGrowth(samples, nOnset, nLength);
    const double dLargest = *std::max_element(growth.begin(), growth.end());
    std::vector<int> notes;
    if (dLargest < kMinGrowth)
        return notes;
    const int nCount = static_cast<int>(growth.size());
    for (int i = 0; i < nCount; ++i)
    {
        const double dLeft = i > 0 ? growth[i - 1] : -1e300;
        const double dRight = i + 1 < nCount ? growth[i + 1] : -1e300;
        if (growth[i] >= dShare * dLargest && growth[i] > dLeft && growth[i] > dRight)
            notes.push_back(i);
    }
    return notes;
}

int NearestNote(double dFreq)
{
    if (dFreq <= 0.0)
        return -1;
    int nBest = 0;
    for (int i = 1; i < pitch::kNoteCount; ++i)
        if (std::abs(std::log(pitch::kNoteTable[i] / dFreq)) <
            std::abs(std::log(pitch::kNoteTable[nBest] / dFreq)))
            nBest = i;
    return nBest;
}

std::string DescribeOnsets(const std::vector<std::size_t>& onsets)
{
    std::ostringstream out;
    for (std::size_t i = 0; i < onsets.size(); ++i)
    {
        out << (i ? ", " : "") << onsets[i] << " (" << 1000.0 * onsets[i] / kSampleRate << " ms";
        if (i)
            out << ", +" << 1000.0 * (onsets[i] - onsets[i - 1]) / kSampleRate << " ms";
        out << ")";
    }
    return out.str();
}

} // namespace audio_analysis
