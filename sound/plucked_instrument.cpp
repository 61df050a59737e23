// SPDX-License-Identifier: MIT
#include "plucked_instrument.h"

#include "chord_book_line.h"

#include <algorithm>
#include <cmath>

CPluckedInstrument::CPluckedInstrument(const SPluckedVoice& voice, double dSampleRate, int nStrings)
    : m_strings(static_cast<std::size_t>(nStrings), CPluckedString(voice, dSampleRate))
{
}

void CPluckedInstrument::Pluck(int nString, double dFrequency)
{
    m_strings.at(static_cast<std::size_t>(nString)).Pluck(dFrequency);
}

void CPluckedInstrument::Render(float* pOut, std::size_t nCount)
{
    std::fill(pOut, pOut + nCount, 0.0f);
    for (CPluckedString& string : m_strings)
        string.AddTo(pOut, nCount);
    for (std::size_t i = 0; i < nCount; ++i)
        pOut[i] = SoftLimit(pOut[i]);
}

bool CPluckedInstrument::IsSilent() const
{
    return std::all_of(m_strings.begin(), m_strings.end(), [](const CPluckedString& string) { return string.IsSilent(); });
}

float CPluckedInstrument::SoftLimit(float fSample)
{
    const float fLevel = std::abs(fSample);
    if (fLevel <= kKnee)
        return fSample;
    // tanh has slope 1 at 0: the curve meets the straight part without a bend.
    const float fRoom = kCeiling - kKnee;
    return std::copysign(kKnee + fRoom * std::tanh((fLevel - kKnee) / fRoom), fSample);
}

int ChordStringPitch(const CChord& chord, int nSlot, const theory::SInstrument& instrument)
{
    const std::int32_t nFret = NeckFret(chord.GetFret(nSlot), chord.GetPosition());
    const std::size_t nString = static_cast<std::size_t>(chord.GetStringCount() - 1 - nSlot);
    if (nFret < 0 || nString >= instrument.m_openPitches.size())
        return -1;
    return instrument.m_openPitches[nString] + nFret;
}
