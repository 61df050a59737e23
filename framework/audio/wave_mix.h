// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <cstdint>

// How the output device mixes its handles: 8-bit unsigned samples, 128 the silent level,
// added into the mix one handle after another at full volume, each sum clipped to 0..255
// (so the order of the handles matters once a sum clips).
inline constexpr std::uint8_t kWaveSilence = 128;

// Adds nCount samples into pMix, which starts out silent (kWaveSilence) for a fresh mix.
void MixWaveSamples(std::uint8_t* pMix, const std::uint8_t* pSamples, std::size_t nCount);
