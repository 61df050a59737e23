// SPDX-License-Identifier: MIT
#pragma once

#include "plucked_instrument.h"

#include <cstddef>
#include <vector>

// A strum on a modelled instrument, sample-exact: each string plucked at its own sample,
// the mix rendered block by block (for a file or for the output device's callback) until
// it has rung out, 60 dB below its loudest.
struct SPluck
{
    int m_nString;       // 0 is the lowest
    double m_dFrequency; // Hz
    double m_dStart;     // seconds after the strum's start; the nearest sample is plucked
};

class CPluckedStrum
{
public:
    CPluckedStrum(const SPluckedVoice& voice, double dSampleRate, int nStrings, std::vector<SPluck> plucks);

    // Writes the next nCount samples and answers how many of them belong to the strum:
    // fewer than nCount once it has rung out (the rest are silence).
    std::size_t Render(float* pOut, std::size_t nCount);
    bool IsFinished() const { return m_bFinished; }
    // The whole strum, from its first pluck until it has rung out.
    std::vector<float> RenderAll();

private:
    CPluckedInstrument m_instrument;
    std::vector<SPluck> m_plucks; // by start
    std::vector<std::size_t> m_starts; // their samples
    std::size_t m_nNextPluck = 0;
    std::size_t m_nFrame = 0;
    std::size_t m_nBlock;      // samples over which the level is judged
    float m_fLoudest = 0.0f;
    float m_fBlockPeak = 0.0f;
    std::size_t m_nInBlock = 0;
    bool m_bFinished = false;
};
