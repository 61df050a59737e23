// SPDX-License-Identifier: MIT
#pragma once

#include "plucked_voice.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

// One plucked string (or a course of two) of a modelled voice, at any sample rate: a
// digital waveguide loop whose delay line holds the travelling wave, a one-pole loss
// filter that takes more from the highs than from the fundamental, allpass stages for
// the string's stiffness, an allpass that tunes the loop to the exact period, and the
// body's resonances on the way out.
class CPluckedString
{
public:
    CPluckedString(const SPluckedVoice& voice, double dSampleRate);

    // Plucks the string so that it sounds dFrequency Hz, from this very sample. The wave
    // of a string that still rings crossfades into the new one over a millisecond, as a
    // pick stills it where it meets it.
    void Pluck(double dFrequency);
    // Adds the next nCount samples of the string's sound to pOut.
    void AddTo(float* pOut, std::size_t nCount);
    bool IsSilent() const { return m_bSilent; }

private:
    static constexpr int kDispersionStages = 2;

    // One string of the course: the waveguide loop.
    // Its buffers are sized at construction, for the lowest reserved pitch, and a copy
    // keeps them; the lengths in use are counts of its own.
    struct SLoop
    {
        std::vector<float> m_delay;
        std::size_t m_nLength = 0; // of the delay line in use
        std::size_t m_nPos = 0;
        float m_fTuning = 0.0f; // coefficient of the fractional-delay allpass
        float m_fTuningState = 0.0f;
        float m_fDispersion = 0.0f;
        std::array<float, kDispersionStages> m_dispersionState{};
        float m_fLossGain = 0.0f;
        float m_fLossPole = 0.0f;
        float m_fLossState = 0.0f;
        std::vector<float> m_excitation; // fed into the loop over its first period
        std::size_t m_nExcitation = 0;
        std::size_t m_nExcited = 0;

        float Step();
    };

    // A body resonance: a band-pass biquad, transposed direct form II.
    struct SResonator
    {
        float m_fB0 = 0.0f, m_fB2 = 0.0f, m_fA1 = 0.0f, m_fA2 = 0.0f, m_fGain = 0.0f;
        float m_fS1 = 0.0f, m_fS2 = 0.0f;

        float Step(float fIn);
    };

    void Start(double dFrequency);
    void Restart(double dFrequency);
    void Tune(SLoop& loop, double dFrequency) const;
    void Excite(SLoop& loop);
    float NextNoise();

    const SPluckedVoice& m_voice;
    double m_dSampleRate;
    std::vector<SLoop> m_loops;
    std::vector<SLoop> m_fading; // the loops of the wave a re-pluck replaced, fading out
    std::array<SResonator, 3> m_body{};
    std::uint32_t m_nNoise = 0;
    std::size_t m_nFadeLength;
    std::size_t m_nFadeLeft = 0;
    // A pluck while a fade still runs waits for it: one fading wave is all a string keeps.
    double m_dPendingFrequency = 0.0;
    float m_fPeak = 0.0f; // of the samples since the last check for silence
    std::size_t m_nSinceCheck = 0;
    bool m_bSilent = true;
};
