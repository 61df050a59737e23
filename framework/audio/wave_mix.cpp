// SPDX-License-Identifier: MIT
#include "audio/wave_mix.h"

#include <algorithm>

void MixWaveSamples(std::uint8_t* pMix, const std::uint8_t* pSamples, std::size_t nCount)
{
    for (std::size_t i = 0; i < nCount; ++i)
    {
        const int nSum = pMix[i] + pSamples[i] - kWaveSilence;
        pMix[i] = static_cast<std::uint8_t>(std::clamp(nSum, 0, 255));
    }
}
