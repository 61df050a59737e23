// SPDX-License-Identifier: MIT
#include "signal_analysis.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace signal_analysis
{

void Fft(std::vector<std::complex<double>>& data)
{
    const std::size_t nSize = data.size();
    for (std::size_t i = 1, j = 0; i < nSize; ++i)
    {
        std::size_t nBit = nSize >> 1;
        for (; j & nBit; nBit >>= 1)
            j ^= nBit;
        j ^= nBit;
        if (i < j)
            std::swap(data[i], data[j]);
    }
    for (std::size_t nLength = 2; nLength <= nSize; nLength <<= 1)
    {
        const std::complex<double> step = std::polar(1.0, -2.0 * std::numbers::pi / static_cast<double>(nLength));
        for (std::size_t nStart = 0; nStart < nSize; nStart += nLength)
        {
            std::complex<double> twiddle = 1.0;
            for (std::size_t k = 0; k < nLength / 2; ++k)
            {
                const std::complex<double> even = data[nStart + k];
                const std::complex<double> odd = data[nStart + k + nLength / 2] * twiddle;
                data[nStart + k] = even + odd;
                data[nStart + k + nLength / 2] = even - odd;
                twiddle *= step;
            }
        }
    }
}

std::vector<double> HannSpectrum(const std::vector<float>& samples, std::size_t nBegin, std::size_t nLength,
                                 std::size_t nFftSize)
{
    std::vector<std::complex<double>> data(nFftSize);
    for (std::size_t i = 0; i < nLength && nBegin + i < samples.size(); ++i)
    {
        const double dWindow =
            0.5 - 0.5 * std::cos(2.0 * std::numbers::pi * static_cast<double>(i) / static_cast<double>(nLength - 1));
        data[i] = dWindow * samples[nBegin + i];
    }
    Fft(data);
    std::vector<double> magnitudes(nFftSize / 2 + 1);
    for (std::size_t k = 0; k < magnitudes.size(); ++k)
        magnitudes[k] = std::abs(data[k]);
    return magnitudes;
}

double PeakFrequency(const std::vector<float>& samples, double dRate, std::size_t nBegin, std::size_t nLength,
                     double dNear)
{
    std::size_t nFftSize = 1;
    while (nFftSize < 4 * nLength)
        nFftSize <<= 1;
    const std::vector<double> magnitudes = HannSpectrum(samples, nBegin, nLength, nFftSize);
    const double dBinHz = dRate / static_cast<double>(nFftSize);
    const double dHalfSemitone = std::exp2(1.0 / 24.0);
    const auto nLow = static_cast<std::size_t>(dNear / dHalfSemitone / dBinHz);
    const auto nHigh = std::min(magnitudes.size() - 2, static_cast<std::size_t>(dNear * dHalfSemitone / dBinHz) + 1);
    std::size_t nPeak = std::max<std::size_t>(1, nLow);
    for (std::size_t k = nPeak; k <= nHigh; ++k)
        if (magnitudes[k] > magnitudes[nPeak])
            nPeak = k;
    const double dLeft = std::log(magnitudes[nPeak - 1]);
    const double dMid = std::log(magnitudes[nPeak]);
    const double dRight = std::log(magnitudes[nPeak + 1]);
    const double dOffset = 0.5 * (dLeft - dRight) / (dLeft - 2.0 * dMid + dRight);
    return (static_cast<double>(nPeak) + dOffset) * dBinHz;
}

double SpectralCentroid(const std::vector<float>& samples, double dRate, std::size_t nBegin, std::size_t nLength)
{
    std::size_t nFftSize = 1;
    while (nFftSize < nLength)
        nFftSize <<= 1;
    const std::vector<double> magnitudes = HannSpectrum(samples, nBegin, nLength, nFftSize);
    double dWeighted = 0.0;
    double dTotal = 0.0;
    for (std::size_t k = 0; k < magnitudes.size(); ++k)
    {
        dWeighted += static_cast<double>(k) * magnitudes[k];
        dTotal += magnitudes[k];
    }
    return dTotal > 0.0 ? dWeighted / dTotal * dRate / static_cast<double>(nFftSize) : 0.0;
}

double DecayTime60(const std::vector<float>& samples, double dRate)
{
    const auto nFrame = static_cast<std::size_t>(dRate / 100.0);
    std::vector<double> levels;
    for (std::size_t nStart = 0; nStart + nFrame <= samples.size(); nStart += nFrame)
    {
        double dSum = 0.0;
        for (std::size_t i = nStart; i < nStart + nFrame; ++i)
            dSum += static_cast<double>(samples[i]) * samples[i];
        levels.push_back(10.0 * std::log10(dSum / static_cast<double>(nFrame) + 1e-30));
    }
    if (levels.empty())
        return 0.0;
    const auto peak = std::max_element(levels.begin(), levels.end());
    auto last = peak;
    for (auto it = peak; it != levels.end(); ++it)
        if (*it >= *peak - 60.0)
            last = it;
    return static_cast<double>(last - peak) * static_cast<double>(nFrame) / dRate;
}

double PeakDecibels(const std::vector<float>& samples)
{
    float fPeak = 0.0f;
    for (const float fSample : samples)
        fPeak = std::max(fPeak, std::abs(fSample));
    return 20.0 * std::log10(static_cast<double>(fPeak) + 1e-30);
}

double LargestStep(const std::vector<float>& samples, std::size_t nBegin, std::size_t nEnd)
{
    double dLargest = 0.0;
    for (std::size_t i = std::max<std::size_t>(nBegin, 1); i < std::min(nEnd, samples.size()); ++i)
        dLargest = std::max(dLargest, std::abs(static_cast<double>(samples[i]) - samples[i - 1]));
    return dLargest;
}

double Cents(double dFrequency, double dReference)
{
    return 1200.0 * std::log2(dFrequency / dReference);
}

} // namespace signal_analysis
