// SPDX-License-Identifier: MIT
#include "strum_wave.h"

#include "audio/wave_mix.h"
#include "string_voices.h"
#include "strum.h"

#include <chrono>

std::vector<std::uint8_t> MixStrum(const CChord& chord, const theory::SInstrument& instrument, int nGapMs)
{
    CStringVoices strings;
    strings.SetInstrument(instrument);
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
