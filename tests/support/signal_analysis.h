// SPDX-License-Identifier: MIT
#pragma once

#include <complex>
#include <cstddef>
#include <vector>

// Facts read from rendered samples (floating point, full scale 1): pitch, decay, colour,
// peaks and steps.
namespace signal_analysis
{

// The discrete Fourier transform in place; the size must be a power of two.
void Fft(std::vector<std::complex<double>>& data);

// Magnitudes of bins 0 to nFftSize / 2 of samples [nBegin, nBegin + nLength) under a
// Hann window, zero-padded to nFftSize (a power of two at least nLength).
std::vector<double> HannSpectrum(const std::vector<float>& samples, std::size_t nBegin, std::size_t nLength,
                                 std::size_t nFftSize);

// The frequency of the strongest peak within half a semitone of dNear, in that range of
// samples: a Hann-windowed FFT zero-padded fourfold, the peak placed between its bins
// by a parabola through the logarithms of the three largest.
double PeakFrequency(const std::vector<float>& samples, double dRate, std::size_t nBegin, std::size_t nLength,
                     double dNear);

// The magnitude-weighted mean frequency of that range of samples.
double SpectralCentroid(const std::vector<float>& samples, double dRate, std::size_t nBegin, std::size_t nLength);

// Seconds from the loudest 10 ms frame until the last frame whose RMS level is within
// 60 dB of it; the samples must run on until the sound is quieter still.
double DecayTime60(const std::vector<float>& samples, double dRate);

// The largest absolute sample, in dB below full scale.
double PeakDecibels(const std::vector<float>& samples);

// The largest |s[i] - s[i - 1]| for i in [nBegin, nEnd).
double LargestStep(const std::vector<float>& samples, std::size_t nBegin, std::size_t nEnd);

double Cents(double dFrequency, double dReference);

} // namespace signal_analysis
