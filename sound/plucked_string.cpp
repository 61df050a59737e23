// SPDX-License-Identifier: MIT
#include "plucked_string.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <numbers>
#include <span>
#include <utility>

namespace
{

constexpr double kTwoPi = 2.0 * std::numbers::pi;
// ln(1000): a decay rate times T60 for a fall of 60 dB.
const double kLn1000 = std::log(1000.0);
// Below this the string is silent and costs nothing (about -110 dBFS).
constexpr float kSilence = 3e-6f;
// How long the wave of a re-plucked string takes to fade out beside the new one.
constexpr double kFadeSeconds = 0.001;
// The lowest pitch whose delay line is sized at construction: plucks below it allocate.
constexpr double kLowestReservedHz = 20.0;
constexpr std::uint32_t kNoiseSeed = 0x9E3779B9u;

// Phase delay in samples of the first-order allpass (a + z^-1) / (1 + a z^-1) at w.
double AllpassDelay(double dA, double dW)
{
    return 1.0 - 2.0 / dW * std::atan2(dA * std::sin(dW), 1.0 + dA * std::cos(dW));
}

// The allpass coefficient whose phase delay at w is dDelay samples.
double AllpassForDelay(double dDelay, double dW)
{
    return std::sin((1.0 - dDelay) * dW / 2.0) / std::sin((1.0 + dDelay) * dW / 2.0);
}

float AllpassStep(float fA, float& fState, float fIn)
{
    const float fOut = fA * fIn + fState;
    fState = fIn - fA * fOut;
    return fOut;
}

} // namespace

CPluckedString::CPluckedString(const SPluckedVoice& voice, double dSampleRate)
    : m_voice(voice),
      m_dSampleRate(dSampleRate),
      m_loops(static_cast<std::size_t>(std::max(voice.m_nCourseStrings, 1))),
      m_nFadeLength(std::max<std::size_t>(1, static_cast<std::size_t>(kFadeSeconds * dSampleRate)))
{
    // Sized, not reserved: a copy of the string (an instrument holds copies) keeps them,
    // and a pluck on the audio thread allocates nothing.
    const auto nReserve = static_cast<std::size_t>(dSampleRate / kLowestReservedHz);
    for (SLoop& loop : m_loops)
    {
        loop.m_delay.resize(nReserve);
        loop.m_excitation.resize(nReserve);
    }
    m_fading = m_loops;
    for (std::size_t i = 0; i < m_body.size(); ++i)
    {
        const SBodyMode& mode = voice.m_body[i];
        // A resonance the rate cannot carry is left out.
        if (mode.m_dFrequency >= 0.45 * dSampleRate)
            continue;
        const double dW = kTwoPi * mode.m_dFrequency / dSampleRate;
        const double dAlpha = std::sin(dW) / (2.0 * mode.m_dQ);
        const double dA0 = 1.0 + dAlpha;
        SResonator& resonator = m_body[i];
        resonator.m_fB0 = static_cast<float>(dAlpha / dA0);
        resonator.m_fB2 = -resonator.m_fB0;
        resonator.m_fA1 = static_cast<float>(-2.0 * std::cos(dW) / dA0);
        resonator.m_fA2 = static_cast<float>((1.0 - dAlpha) / dA0);
        resonator.m_fGain = static_cast<float>(mode.m_dGain);
    }
}

void CPluckedString::Pluck(double dFrequency)
{
    if (m_bSilent)
        Start(dFrequency);
    else if (m_nFadeLeft > 0)
        m_dPendingFrequency = dFrequency;
    else
        Restart(dFrequency);
}

void CPluckedString::Restart(double dFrequency)
{
    // The ringing loops go on beside the new ones while they fade; the body keeps
    // ringing with both, so nothing in the output jumps.
    std::swap(m_loops, m_fading);
    m_nFadeLeft = m_nFadeLength;
    Start(dFrequency);
}

void CPluckedString::Start(double dFrequency)
{
    for (std::size_t i = 0; i < m_loops.size(); ++i)
    {
        // Every pluck of a pitch is the same pluck, and one pick sets both strings of a
        // course off together, in phase: the noise starts over for each.
        m_nNoise = kNoiseSeed;
        // The strings of a course lie evenly about the pitch, m_dCourseBeat Hz apart.
        Tune(m_loops[i], dFrequency + (static_cast<double>(i) - static_cast<double>(m_loops.size() - 1) / 2.0) *
                                          m_voice.m_dCourseBeat);
        Excite(m_loops[i]);
    }
    m_fPeak = 0.0f;
    m_nSinceCheck = 0;
    m_bSilent = false;
}

void CPluckedString::Tune(SLoop& loop, double dFrequency) const
{
    const double dW0 = kTwoPi * dFrequency / m_dSampleRate;
    const double dPeriod = m_dSampleRate / dFrequency;

    // Loss: the fundamental falls 60 dB in its ring time; a partial at F decays
    // m_dHighLoss * F^2 per second faster. A one-pole low-pass meets both at the
    // fundamental and at a frequency well above it.
    const double dRing = m_voice.m_dRing100 * std::pow(100.0 / dFrequency, m_voice.m_dRingSlope);
    const double dGain0 = std::exp(-kLn1000 / dRing / dFrequency);
    const double dHigh = std::clamp(4.0 * dFrequency, 2000.0, 0.3 * m_dSampleRate);
    const double dW1 = kTwoPi * dHigh / m_dSampleRate;
    const double dRatio =
        std::max(1e-3, std::exp(-m_voice.m_dHighLoss * (dHigh * dHigh - dFrequency * dFrequency) / dFrequency));
    const double dR2 = dRatio * dRatio;
    const double dB = (1.0 - dR2 * std::cos(dW1)) / (1.0 - dR2);
    const double dPole = std::min(0.99, dB - std::sqrt(std::max(0.0, dB * dB - 1.0)));
    const std::complex<double> denominator = 1.0 - dPole * std::polar(1.0, -dW0);
    const double dLossGain = std::min(0.99999, dGain0 * std::abs(denominator) / (1.0 - dPole));
    const double dLossDelay = std::atan2(dPole * std::sin(dW0), 1.0 - dPole * std::cos(dW0)) / dW0;

    // Stiffness: allpass stages whose delay falls with frequency, so that partial k
    // sounds about k f sqrt(1 + B k^2); their turnover lies at a multiple of the pitch.
    double dDispersion = 0.0;
    if (m_voice.m_dStiffness > 0.0)
    {
        const double dTurnover =
            std::cbrt(2.0 * kDispersionStages / (3.0 * std::numbers::pi * m_voice.m_dStiffness)) * dW0;
        if (dTurnover < std::numbers::pi / 2.0)
        {
            const double dTan = std::tan(dTurnover / 2.0);
            dDispersion = (dTan - 1.0) / (dTan + 1.0);
        }
    }
    const double dDispersionDelay = kDispersionStages * AllpassDelay(dDispersion, dW0);

    // What is left of the period: whole samples in the delay line, the fraction (0.5 to
    // 1.5 samples) in the tuning allpass, so that the fundamental is exact.
    const double dRest = dPeriod - dLossDelay - dDispersionDelay;
    const auto nLength = static_cast<std::size_t>(std::max(2.0, std::floor(dRest - 0.5)));
    const double dFraction = dRest - static_cast<double>(nLength);

    if (nLength > loop.m_delay.size())
        loop.m_delay.resize(nLength);
    std::fill_n(loop.m_delay.begin(), nLength, 0.0f);
    loop.m_nLength = nLength;
    loop.m_nPos = 0;
    loop.m_fTuning = static_cast<float>(AllpassForDelay(dFraction, dW0));
    loop.m_fTuningState = 0.0f;
    loop.m_fDispersion = static_cast<float>(dDispersion);
    loop.m_dispersionState.fill(0.0f);
    loop.m_fLossGain = static_cast<float>(dLossGain * (1.0 - dPole));
    loop.m_fLossPole = static_cast<float>(dPole);
    loop.m_fLossState = 0.0f;
}

void CPluckedString::Excite(SLoop& loop)
{
    // One period of noise, softened by the pick and combed by where it plucks: the
    // partials with a node at that point stay quiet.
    const std::size_t nLength = loop.m_nLength;
    if (nLength > loop.m_excitation.size())
        loop.m_excitation.resize(nLength);
    loop.m_nExcitation = nLength;
    const std::span<float> excitation(loop.m_excitation.data(), nLength);
    const float fSmooth = static_cast<float>(std::exp(-kTwoPi * m_voice.m_dPickCutoff / m_dSampleRate));
    float fPick = 0.0f;
    for (float& fSample : excitation)
    {
        fPick = (1.0f - fSmooth) * NextNoise() + fSmooth * fPick;
        fSample = fPick;
    }
    const auto nPosition = std::clamp<std::size_t>(
        static_cast<std::size_t>(std::lround(m_voice.m_dPluckPosition * static_cast<double>(nLength))), 1,
        nLength - 1);
    for (std::size_t i = nLength; i-- > nPosition;)
        excitation[i] -= excitation[i - nPosition];

    double dSum = 0.0;
    for (const float fSample : excitation)
        dSum += fSample;
    const auto fMean = static_cast<float>(dSum / static_cast<double>(nLength));
    float fPeak = 0.0f;
    for (float& fSample : excitation)
    {
        fSample -= fMean;
        fPeak = std::max(fPeak, std::abs(fSample));
    }
    const float fScale = fPeak > 0.0f ? static_cast<float>(m_voice.m_dLevel) / fPeak : 0.0f;
    for (float& fSample : excitation)
        fSample *= fScale;
    loop.m_nExcited = 0;
}

float CPluckedString::NextNoise()
{
    // xorshift32: the same plucks every run.
    m_nNoise ^= m_nNoise << 13;
    m_nNoise ^= m_nNoise >> 17;
    m_nNoise ^= m_nNoise << 5;
    return static_cast<float>(m_nNoise) / 2147483648.0f - 1.0f;
}

float CPluckedString::SLoop::Step()
{
    float fValue = AllpassStep(m_fTuning, m_fTuningState, m_delay[m_nPos]);
    for (float& fState : m_dispersionState)
        fValue = AllpassStep(m_fDispersion, fState, fValue);
    m_fLossState = m_fLossGain * fValue + m_fLossPole * m_fLossState;
    fValue = m_fLossState;
    if (m_nExcited < m_nExcitation)
        fValue += m_excitation[m_nExcited++];
    m_delay[m_nPos] = fValue;
    if (++m_nPos == m_nLength)
        m_nPos = 0;
    return fValue;
}

float CPluckedString::SResonator::Step(float fIn)
{
    const float fOut = m_fB0 * fIn + m_fS1;
    m_fS1 = -m_fA1 * fOut + m_fS2;
    m_fS2 = m_fB2 * fIn - m_fA2 * fOut;
    return fOut;
}

void CPluckedString::AddTo(float* pOut, std::size_t nCount)
{
    for (std::size_t n = 0; n < nCount && !m_bSilent; ++n)
    {
        float fString = 0.0f;
        for (SLoop& loop : m_loops)
            fString += loop.Step();
        bool bFaded = false;
        if (m_nFadeLeft > 0)
        {
            // A raised-cosine crossfade: the old wave's share falls from 1 to 0 as the new
            // one's rises, so that no sample steps further than one of the two strings
            // would alone (two whole waves at once would add their steps).
            --m_nFadeLeft;
            const auto fOld = static_cast<float>(
                0.5 * (1.0 - std::cos(std::numbers::pi * static_cast<double>(m_nFadeLeft) /
                                      static_cast<double>(m_nFadeLength))));
            float fFading = 0.0f;
            for (SLoop& loop : m_fading)
                fFading += loop.Step();
            fString = fOld * fFading + (1.0f - fOld) * fString;
            bFaded = m_nFadeLeft == 0;
        }
        float fSound = fString;
        for (SResonator& resonator : m_body)
            fSound += resonator.m_fGain * resonator.Step(fString);
        pOut[n] += fSound;

        if (bFaded && m_dPendingFrequency > 0.0)
        {
            Restart(m_dPendingFrequency);
            m_dPendingFrequency = 0.0;
            continue;
        }
        m_fPeak = std::max(m_fPeak, std::abs(fSound));
        if (++m_nSinceCheck < m_loops.front().m_nLength)
            continue;
        const bool bExciting = m_loops.front().m_nExcited < m_loops.front().m_nExcitation;
        if (m_fPeak < kSilence && !bExciting && m_nFadeLeft == 0)
        {
            m_bSilent = true;
            for (SResonator& resonator : m_body)
                resonator.m_fS1 = resonator.m_fS2 = 0.0f;
        }
        m_fPeak = 0.0f;
        m_nSinceCheck = 0;
    }
}
