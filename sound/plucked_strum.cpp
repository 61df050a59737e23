// SPDX-License-Identifier: MIT
#include "plucked_strum.h"

#include <algorithm>
#include <cmath>

namespace
{

// A strum has rung out once a whole 10 ms block stays 60 dB below its loudest sample.
constexpr double kBlockSeconds = 0.01;
constexpr float kRungOut = 1e-3f;

} // namespace

CPluckedStrum::CPluckedStrum(const SPluckedVoice& voice, double dSampleRate, int nStrings, std::vector<SPluck> plucks)
    : m_instrument(voice, dSampleRate, nStrings),
      m_plucks(std::move(plucks)),
      m_nBlock(std::max<std::size_t>(1, static_cast<std::size_t>(kBlockSeconds * dSampleRate)))
{
    std::stable_sort(m_plucks.begin(), m_plucks.end(),
                     [](const SPluck& a, const SPluck& b) { return a.m_dStart < b.m_dStart; });
    for (const SPluck& pluck : m_plucks)
        m_starts.push_back(static_cast<std::size_t>(std::llround(std::max(0.0, pluck.m_dStart) * dSampleRate)));
    m_bFinished = m_plucks.empty();
}

std::size_t CPluckedStrum::Render(float* pOut, std::size_t nCount)
{
    std::size_t nDone = 0;
    while (nDone < nCount && !m_bFinished)
    {
        while (m_nNextPluck < m_plucks.size() && m_starts[m_nNextPluck] <= m_nFrame)
        {
            const SPluck& pluck = m_plucks[m_nNextPluck++];
            m_instrument.Pluck(pluck.m_nString, pluck.m_dFrequency);
        }
        // Up to the next pluck or the end of the level block, whichever comes first.
        std::size_t nStep = std::min(nCount - nDone, m_nBlock - m_nInBlock);
        if (m_nNextPluck < m_plucks.size())
            nStep = std::min(nStep, m_starts[m_nNextPluck] - m_nFrame);
        m_instrument.Render(pOut + nDone, nStep);
        for (std::size_t i = nDone; i < nDone + nStep; ++i)
            m_fBlockPeak = std::max(m_fBlockPeak, std::abs(pOut[i]));
        nDone += nStep;
        m_nFrame += nStep;
        m_nInBlock += nStep;
        if (m_nInBlock < m_nBlock)
            continue;
        m_fLoudest = std::max(m_fLoudest, m_fBlockPeak);
        const bool bAllPlucked = m_nNextPluck == m_plucks.size();
        m_bFinished = bAllPlucked && (m_instrument.IsSilent() || m_fBlockPeak < kRungOut * m_fLoudest);
        m_fBlockPeak = 0.0f;
        m_nInBlock = 0;
    }
    std::fill(pOut + nDone, pOut + nCount, 0.0f);
    return nDone;
}

std::vector<float> CPluckedStrum::RenderAll()
{
    std::vector<float> samples;
    std::vector<float> block(m_nBlock);
    while (!m_bFinished)
    {
        const std::size_t nDone = Render(block.data(), block.size());
        samples.insert(samples.end(), block.begin(), block.begin() + static_cast<std::ptrdiff_t>(nDone));
    }
    return samples;
}
