// SPDX-License-Identifier: MIT
#include "plucked_strum_stream.h"

CPluckedStrumStream::CPluckedStrumStream(const SPluckedVoice& voice, int nStrings, std::vector<SPluck> plucks)
    : m_voice(voice), m_nStrings(nStrings), m_plucks(std::move(plucks))
{
}

bool CPluckedStrumStream::AddTo(float* pMix, std::size_t nFrames, int nRate)
{
    if (!m_pStrum || nRate != m_nRate)
    {
        m_pStrum = std::make_unique<CPluckedStrum>(m_voice, nRate, m_nStrings, m_plucks);
        m_nRate = nRate;
    }
    m_block.resize(nFrames);
    m_pStrum->Render(m_block.data(), nFrames);
    for (std::size_t i = 0; i < nFrames; ++i)
        pMix[i] += m_block[i];
    return !m_pStrum->IsFinished();
}
