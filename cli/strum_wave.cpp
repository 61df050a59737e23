// SPDX-License-Identifier: MIT
#include "strum_wave.h"

#include "audio/wave_mix.h"
#include "core/atomic_file.h"
#include "string_voices.h"
#include "strum.h"

#include <sndfile.h>

#include <chrono>

std::vector<std::uint8_t> MixStrum(const CChord& chord, int nGapMs)
{
    CStringVoices strings;
    strings.ComputeStringFrequencies(chord);
    const std::vector<CStrumStep> schedule =
        StrumSchedule(strings.GetSoundingMask(), std::chrono::milliseconds(nGapMs));
    const WAVEFORMATEX format = CStringVoice::GetVoiceFormat();
    const auto start = [&](const CStrumStep& step)
    { return static_cast<std::size_t>(step.offset.count()) * format.nSamplesPerSec / 1000; };
    const std::size_t nLength = schedule.empty() ? 0 : start(schedule.back()) + CStringVoice::kSampleCount;
    std::vector<std::uint8_t> mix(nLength, kWaveSilence);
    std::vector<std::uint8_t> samples(CStringVoice::kSampleCount);
    for (const CStrumStep& step : schedule)
    {
        CStringVoice::SynthesizeSamples(format, strings.GetStringFrequencies()[step.nSlot],
                                        pitch::kAmplitude[step.nSlot], samples.data());
        MixWaveSamples(mix.data() + start(step), samples.data(), samples.size());
    }
    return mix;
}

std::string WriteWave(const std::vector<std::uint8_t>& samples, const std::string& strPath)
{
    CAtomicFile file(strPath);
    if (std::string strError = file.Open(); !strError.empty())
        return strError;

    const WAVEFORMATEX format = CStringVoice::GetVoiceFormat();
    SF_INFO info{};
    info.samplerate = static_cast<int>(format.nSamplesPerSec);
    info.channels = format.nChannels;
    info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_U8;
    SNDFILE* pFile = sf_open(file.GetTemporaryPath().c_str(), SFM_WRITE, &info);
    if (!pFile)
        return "cannot write \"" + strPath + "\": " + sf_strerror(nullptr);
    // 8-bit WAV data is unsigned, exactly the voices' samples: written as they are.
    const sf_count_t nWritten = sf_write_raw(pFile, samples.data(), static_cast<sf_count_t>(samples.size()));
    std::string strError;
    if (nWritten != static_cast<sf_count_t>(samples.size()))
        strError = "cannot write \"" + strPath + "\": " + sf_strerror(pFile);
    if (sf_close(pFile) != 0 && strError.empty())
        strError = "cannot write \"" + strPath + "\": the file could not be completed";
    if (!strError.empty())
        return strError;
    return file.Commit();
}
