// SPDX-License-Identifier: MIT
#include "strum_wave.h"

#include "core/atomic_file.h"
#include "pitch_model.h"
#include "string_voice.h"
#include "audio/wave_mix.h"

#include <sndfile.h>

#include <algorithm>

namespace
{

struct CStringFrequencies
{
    explicit CStringFrequencies(const CChord& chord)
    {
        pitch::InitPitchTables(noteTable, tuning);
        pitch::ComputeStringFrequencies(chord, noteTable, tuning, freq);
    }
    double noteTable[pitch::kNoteTableSize] = {};
    std::int32_t tuning[CChord::kStringCount] = {};
    double freq[CChord::kStringCount] = {};
};

} // namespace

std::vector<CStrumString> StrumSchedule(const CChord& chord, int nGapMs)
{
    const CStringFrequencies frequencies(chord);
    const std::size_t nRate = CStringVoice::GetVoiceFormat().nSamplesPerSec;
    std::vector<CStrumString> schedule;
    for (int nSlot = CChord::kStringCount - 1; nSlot >= 0; --nSlot)
    {
        if (frequencies.freq[nSlot] == 0.0)
            continue;
        const std::size_t nStart = schedule.size() * static_cast<std::size_t>(nGapMs) * nRate / 1000;
        schedule.push_back(CStrumString{nSlot, nStart});
    }
    return schedule;
}

std::vector<std::uint8_t> MixStrum(const CChord& chord, int nGapMs)
{
    const CStringFrequencies frequencies(chord);
    const std::vector<CStrumString> schedule = StrumSchedule(chord, nGapMs);
    const std::size_t nLength = schedule.empty() ? 0 : schedule.back().nStart + CStringVoice::kSampleCount;
    std::vector<std::uint8_t> mix(nLength, kWaveSilence);
    std::vector<std::uint8_t> samples(CStringVoice::kSampleCount);
    const WAVEFORMATEX format = CStringVoice::GetVoiceFormat();
    for (const CStrumString& string : schedule)
    {
        CStringVoice::SynthesizeSamples(format, frequencies.freq[string.nSlot], pitch::kAmplitude[string.nSlot],
                                        samples.data());
        MixWaveSamples(mix.data() + string.nStart, samples.data(), samples.size());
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
