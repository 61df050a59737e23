// SPDX-License-Identifier: MIT
#pragma once

#include "audio/wave_stream.h"
#include "plucked_strum.h"

#include <memory>
#include <vector>

// A strum on a modelled instrument as a stream of the output device: rendered at the
// device's own rate, whatever it turns out to be, from the first call on.
class CPluckedStrumStream final : public CWaveStream
{
public:
    CPluckedStrumStream(const SPluckedVoice& voice, int nStrings, std::vector<SPluck> plucks);

    // Makes the strum for nRate on the first call (and again if the rate changes): the
    // only allocation on the audio thread.
    bool AddTo(float* pMix, std::size_t nFrames, int nRate) override;

private:
    const SPluckedVoice& m_voice;
    int m_nStrings;
    std::vector<SPluck> m_plucks;
    int m_nRate = 0;
    std::unique_ptr<CPluckedStrum> m_pStrum;
    std::vector<float> m_block;
};
