// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>

// A sound made at the output device's own rate, in floating point, that the output
// adds to the handles' samples after it has converted them to the device's format: no
// 8-bit step, no resampling.
class CWaveStream
{
public:
    virtual ~CWaveStream() = default;

    // On the output's audio thread: adds the next nFrames mono samples (full scale 1) at
    // nRate samples per second to pMix. False once it has nothing more to sound; it is
    // then not asked again.
    virtual bool AddTo(float* pMix, std::size_t nFrames, int nRate) = 0;
};
