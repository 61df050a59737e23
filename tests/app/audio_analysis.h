// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// Reading back what the program sounded: the mix of its voices, 8-bit unsigned mono at
// 11,025 samples per second, 128 being silence, from the output that SDL's disk driver
// records.
namespace audio_analysis
{

inline constexpr double kSampleRate = 11025.0;
inline constexpr int kSilence = 128;

// The whole recording; empty when the file cannot be read.
std::vector<std::uint8_t> ReadRecording(const std::string& strPath);
// A sound server's monitor, recorded as 8-bit unsigned mono at 11,025 Hz.
std::vector<std::uint8_t> ReadMonitor(const std::string& strPath);
// A sound server's monitor, recorded as 32-bit float mono (little-endian, as the machine's).
std::vector<float> ReadFloatMonitor(const std::string& strPath);

// Index of the first sample that is not silent, or -1.
std::ptrdiff_t FirstSound(const std::vector<std::uint8_t>& samples);

// Sample indexes where a new tone starts: the step from silence, or a jump of the
// short-time energy while other tones ring. Onsets closer than nMinGap are one.
std::vector<std::size_t> FindOnsets(const std::vector<std::uint8_t>& samples,
                                    std::size_t nMinGap = 400);

// Magnitude of the frequency dFreq in samples [nBegin, nBegin + nLength) under a Hann
// window, scaled so that a steady tone of amplitude a reads about a; the range is cut at
// the ends of the recording.
double ToneMagnitude(const std::vector<std::uint8_t>& samples, std::ptrdiff_t nBegin,
                     std::size_t nLength, double dFreq);

// The note-table index whose magnitude grew most from [nOnset - nLength, nOnset) to
// [nOnset, nOnset + nLength): the pitch of the tone that started at nOnset.
int NewNote(const std::vector<std::uint8_t>& samples, std::size_t nOnset, std::size_t nLength);

// The frequency, searched in 0.25 Hz steps within half a semitone of dNear, whose magnitude grew
// most across nOnset (the same windows as NewNote).
double NewPitch(const std::vector<std::uint8_t>& samples, std::size_t nOnset, std::size_t nLength,
                double dNear);

// Note-table indexes of the tones that started together at nOnset, in rising order: the
// notes whose magnitude grew, each more than its neighbours, by at least dShare of the
// largest growth.
std::vector<int> NewNotes(const std::vector<std::uint8_t>& samples, std::size_t nOnset,
                          std::size_t nLength, double dShare = 0.25);

// The note-table index nearest to dFreq, or -1 for 0.0.
int NearestNote(double dFreq);

std::string DescribeOnsets(const std::vector<std::size_t>& onsets);

} // namespace audio_analysis
