// SPDX-License-Identifier: MIT
#include "plucked_live_stream.h"

#include "audio/wave_out.h"

namespace
{

// More plucks than a strum and a fast stylus hand over between two blocks: room for them
// is made once, so that the audio thread does not allocate while it takes them.
constexpr std::size_t kHandedRoom = 64;

} // namespace

CPluckedLiveStream::CPluckedLiveStream(const SPluckedVoice& voice, int nStrings)
    : m_voice(voice), m_nStrings(nStrings)
{
    m_handed.reserve(kHandedRoom);
    m_taken.reserve(kHandedRoom);
}

CPluckedLiveStream::~CPluckedLiveStream()
{
    WaveOutStopStream(this);
}

bool CPluckedLiveStream::Pluck(int nString, double dFrequency)
{
    if (nString < 0 || nString >= m_nStrings || dFrequency <= 0.0)
        return false;
    {
        std::lock_guard lock(m_mutex);
        m_handed.push_back({nString, dFrequency});
    }
    // After the hand-over: a block that found nothing and left the output has left it by
    // the time this returns, so the stream is asked again and takes the pluck.
    return WaveOutStartStream(this) == MMSYSERR_NOERROR;
}

bool CPluckedLiveStream::AddTo(float* pMix, std::size_t nFrames, int nRate)
{
    if (!m_pInstrument || nRate != m_nRate)
    {
        m_pInstrument = std::make_unique<CPluckedInstrument>(m_voice, nRate, m_nStrings);
        m_nRate = nRate;
    }
    {
        std::lock_guard lock(m_mutex);
        m_taken.swap(m_handed);
    }
    for (const SHandedPluck& pluck : m_taken)
        m_pInstrument->Pluck(pluck.m_nString, pluck.m_dFrequency);
    const bool bPlucked = !m_taken.empty();
    m_taken.clear();
    if (!bPlucked && m_pInstrument->IsSilent())
        return false;
    m_block.resize(nFrames);
    m_pInstrument->Render(m_block.data(), nFrames);
    for (std::size_t i = 0; i < nFrames; ++i)
        pMix[i] += m_block[i];
    return true;
}
