// SPDX-License-Identifier: MIT
// The mixing rule against SDL's own mixer, which the output device mixes with.
#include "audio/wave_mix.h"

#include <SDL.h>

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace
{

TEST(WaveMixTest, EveryPairOfSamplesMixesAsSdlDoes)
{
    std::vector<std::uint8_t> mix;
    std::vector<std::uint8_t> sdl;
    std::vector<std::uint8_t> samples;
    for (int nMix = 0; nMix < 256; ++nMix)
        for (int nSample = 0; nSample < 256; ++nSample)
        {
            mix.push_back(static_cast<std::uint8_t>(nMix));
            samples.push_back(static_cast<std::uint8_t>(nSample));
        }
    sdl = mix;
    MixWaveSamples(mix.data(), samples.data(), mix.size());
    SDL_MixAudioFormat(sdl.data(), samples.data(), AUDIO_U8, static_cast<Uint32>(sdl.size()), SDL_MIX_MAXVOLUME);
    EXPECT_EQ(mix, sdl);
}

TEST(WaveMixTest, SumsClipAtEachStepSoTheOrderOfTheHandlesCounts)
{
    // 200 + 200 clips at 255 before 60 comes off: 187, where one unclipped sum gives 204.
    std::array<std::uint8_t, 1> mix{kWaveSilence};
    std::array<std::uint8_t, 1> sdl{kWaveSilence};
    for (const std::uint8_t nSample : {200, 200, 60})
    {
        MixWaveSamples(mix.data(), &nSample, 1);
        SDL_MixAudioFormat(sdl.data(), &nSample, AUDIO_U8, 1, SDL_MIX_MAXVOLUME);
    }
    EXPECT_EQ(mix[0], 187);
    EXPECT_EQ(mix, sdl);
}

TEST(WaveMixTest, SilenceAddsNothing)
{
    std::array<std::uint8_t, 3> mix{0, 77, 255};
    const std::array<std::uint8_t, 3> silence{kWaveSilence, kWaveSilence, kWaveSilence};
    MixWaveSamples(mix.data(), silence.data(), mix.size());
    EXPECT_EQ(mix, (std::array<std::uint8_t, 3>{0, 77, 255}));
}

} // namespace
