// SPDX-License-Identifier: MIT
// The modelled voices, measured from the samples they render: pitch, ring time, colour,
// the peaks of a strum and the steps of a re-pluck.
#include "plucked_instrument.h"
#include "plucked_string.h"
#include "plucked_strum.h"
#include "plucked_voice.h"

#include "chord_book_line.h"
#include "chord_library.h"
#include "core/text_converter.h"
#include "instrument.h"
#include "message_recorder.h"
#include "note_names.h"
#include "signal_analysis.h"
#include "strum.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <iostream>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace
{

using namespace signal_analysis;

constexpr double kRate = 48000.0;

std::size_t Samples(double dSeconds, double dRate = kRate)
{
    return static_cast<std::size_t>(dSeconds * dRate);
}

// One pluck of one string, rendered for dSeconds.
std::vector<float> Render(const SPluckedVoice& voice, double dFrequency, double dSeconds, double dRate = kRate)
{
    CPluckedString string(voice, dRate);
    string.Pluck(dFrequency);
    std::vector<float> samples(Samples(dSeconds, dRate));
    string.AddTo(samples.data(), samples.size());
    return samples;
}

// The open strings, low to high, of the instrument the voice is made for.
std::vector<int> OpenPitchesOf(const SPluckedVoice& voice)
{
    std::wstring strError;
    return theory::FindInstrument(voice.m_pszInstrument, {}, strError)->m_openPitches;
}

std::string VoiceName(const testing::TestParamInfo<SPluckedVoice>& info)
{
    return info.param.m_pszName;
}

class CPluckedVoiceTest : public testing::TestWithParam<SPluckedVoice>
{
};

TEST_P(CPluckedVoiceTest, EveryStringSoundsEqualTemperamentAtFrets0To12)
{
    const SPluckedVoice& voice = GetParam();
    double dWorst = 0.0;
    for (const int nOpen : OpenPitchesOf(voice))
        for (const int nFret : {0, 5, 12})
        {
            const int nPitch = nOpen + nFret;
            const double dExpected = EqualTemperedFrequency(nPitch);
            SCOPED_TRACE(WideToUtf8(theory::ScientificPitchName(nPitch)) + " " + std::to_string(dExpected) + " Hz");
            // 1.4 s of sound from 0.3 s after the pluck, once the body's own ring has gone.
            const std::vector<float> samples = Render(voice, dExpected, 1.8);
            const double dMeasured = PeakFrequency(samples, kRate, Samples(0.3), 65536, dExpected);
            EXPECT_NEAR(Cents(dMeasured, dExpected), 0.0, 2.0) << dMeasured << " Hz";
            dWorst = std::max(dWorst, std::abs(Cents(dMeasured, dExpected)));
        }
    std::cout << voice.m_pszName << ": largest pitch error " << dWorst << " cents\n";
}

TEST_P(CPluckedVoiceTest, TheHighestStringRingsShorterThanTheLowest)
{
    const SPluckedVoice& voice = GetParam();
    const std::vector<int> open = OpenPitchesOf(voice);
    const auto [nLowest, nHighest] = std::minmax_element(open.begin(), open.end());
    const double dLow = DecayTime60(Render(voice, EqualTemperedFrequency(*nLowest), 16.0), kRate);
    const double dHigh = DecayTime60(Render(voice, EqualTemperedFrequency(*nHighest), 16.0), kRate);
    EXPECT_LT(dHigh, dLow) << "T60 " << dLow << " s low, " << dHigh << " s high";
    std::cout << voice.m_pszName << ": T60 " << dLow << " s lowest string, " << dHigh << " s highest\n";
}

TEST_P(CPluckedVoiceTest, TheLowestStringDarkensAsItDecays)
{
    const SPluckedVoice& voice = GetParam();
    const std::vector<int> open = OpenPitchesOf(voice);
    const std::vector<float> samples =
        Render(voice, EqualTemperedFrequency(*std::min_element(open.begin(), open.end())), 1.2);
    const double dEarly = SpectralCentroid(samples, kRate, Samples(0.05), 4096);
    const double dLate = SpectralCentroid(samples, kRate, Samples(1.0), 4096);
    EXPECT_LE(dLate, dEarly / 2.0) << "centroid " << dEarly << " Hz at 50 ms, " << dLate << " Hz at 1 s";
    std::cout << voice.m_pszName << ": centroid " << dEarly << " Hz at 50 ms, " << dLate << " Hz at 1 s\n";
}

// The string's own change: the largest step that a fresh pluck of the old or the new
// pitch makes. A re-pluck, at any moment of the ring and to the same or another pitch,
// makes none larger (but for the body's last ring of the old tone, well under 1 %), and
// sounds as loud as a fresh pluck.
TEST_P(CPluckedVoiceTest, APluckOfARingingStringRestartsItWithoutAClick)
{
    const SPluckedVoice& voice = GetParam();
    const double dFirst = EqualTemperedFrequency(OpenPitchesOf(voice).front());
    const std::vector<float> fresh = Render(voice, dFirst, 1.0);
    double dFreshEnergy = 0.0;
    for (std::size_t i = 0; i < Samples(0.05); ++i)
        dFreshEnergy += static_cast<double>(fresh[i]) * fresh[i];

    double dWorst = 0.0;
    for (const double dAt : {0.003, 0.02, 0.3})
        for (const int nSemitones : {0, 5})
        {
            SCOPED_TRACE("re-plucked at " + std::to_string(dAt) + " s, " + std::to_string(nSemitones) + " semitones up");
            const double dSecond = dFirst * std::exp2(nSemitones / 12.0);
            const std::vector<float> freshSecond = Render(voice, dSecond, 1.0);
            const double dOwnStep =
                std::max(LargestStep(fresh, 0, fresh.size()), LargestStep(freshSecond, 0, freshSecond.size()));

            CPluckedString string(voice, kRate);
            string.Pluck(dFirst);
            std::vector<float> samples(Samples(1.0));
            const std::size_t nAt = Samples(dAt);
            string.AddTo(samples.data(), nAt);
            string.Pluck(dSecond);
            string.AddTo(samples.data() + nAt, samples.size() - nAt);

            const double dStep = LargestStep(samples, nAt, nAt + Samples(0.1));
            EXPECT_LE(dStep, 1.01 * dOwnStep);
            dWorst = std::max(dWorst, dStep / dOwnStep);
            double dEnergy = 0.0;
            for (std::size_t i = nAt; i < nAt + Samples(0.05); ++i)
                dEnergy += static_cast<double>(samples[i]) * samples[i];
            EXPECT_GT(dEnergy, dFreshEnergy / 4.0);
        }
    std::cout << voice.m_pszName << ": largest re-pluck step " << dWorst << " of a fresh pluck's\n";
}

// Where a sound starts, as the latency bench hears it: the first sample from nFrom on
// louder than -40 dBFS and than four times the loudest of the 50 ms before.
std::size_t RisingSound(const std::vector<float>& samples, std::size_t nFrom)
{
    float fBefore = 0.0f;
    for (std::size_t i = nFrom - std::min(nFrom, Samples(0.05)); i < nFrom; ++i)
        fBefore = std::max(fBefore, std::abs(samples[i]));
    const float fLevel = std::max(0.01f, 4.0f * fBefore);
    std::size_t n = nFrom;
    while (n < samples.size() && std::abs(samples[n]) <= fLevel)
        ++n;
    return n;
}

// A re-pluck sounds from the sample it is called on, not once the old wave has gone: a
// string rung down below -50 dBFS (as the latency bench finds it) starts its new pluck
// within 0.5 ms of where a silent string starts it, and once the crossfade is over the
// sound is the fresh pluck's, sample for sample, but for the body's last ring of the old
// tone.
TEST_P(CPluckedVoiceTest, ARePluckSoundsFromTheSampleItIsCalledOn)
{
    const SPluckedVoice& voice = GetParam();
    const double dFirst = EqualTemperedFrequency(OpenPitchesOf(voice).front());

    CPluckedString ringing(voice, kRate);
    ringing.Pluck(dFirst);
    std::vector<float> rungDown(Samples(0.05));
    double dRung = 0.0;
    do
    {
        std::fill(rungDown.begin(), rungDown.end(), 0.0f);
        ringing.AddTo(rungDown.data(), rungDown.size());
        dRung += 0.05;
    } while (dRung < 20.0 && PeakDecibels(rungDown) > -50.0);
    ASSERT_FALSE(ringing.IsSilent());

    double dWorst = 0.0;
    for (const int nSemitones : {0, 7})
    {
        SCOPED_TRACE(std::to_string(nSemitones) + " semitones up");
        const double dSecond = dFirst * std::exp2(nSemitones / 12.0);
        const std::vector<float> fresh = Render(voice, dSecond, 0.05);
        const double dFreshMs = 1000.0 * static_cast<double>(RisingSound(fresh, 0)) / kRate;

        CPluckedString string = ringing;
        std::vector<float> samples = rungDown;
        samples.resize(2 * rungDown.size());
        string.Pluck(dSecond);
        string.AddTo(samples.data() + rungDown.size(), rungDown.size());
        const double dRepluckMs =
            1000.0 * static_cast<double>(RisingSound(samples, rungDown.size()) - rungDown.size()) / kRate;
        EXPECT_LE(dRepluckMs - dFreshMs, 0.5) << dRepluckMs << " ms, fresh " << dFreshMs << " ms";
        dWorst = std::max(dWorst, dRepluckMs - dFreshMs);
    }
    std::cout << voice.m_pszName << ": re-pluck of a string rung " << dRung << " s starts at most " << dWorst
              << " ms after a fresh pluck\n";

    for (const double dAt : {0.003, 0.3})
    {
        SCOPED_TRACE("re-plucked at " + std::to_string(dAt) + " s");
        const double dSecond = dFirst * std::exp2(7 / 12.0);
        const std::vector<float> fresh = Render(voice, dSecond, 0.05);
        CPluckedString string(voice, kRate);
        string.Pluck(dFirst);
        const std::size_t nAt = Samples(dAt);
        std::vector<float> samples(nAt + fresh.size());
        string.AddTo(samples.data(), nAt);
        string.Pluck(dSecond);
        string.AddTo(samples.data() + nAt, fresh.size());
        double dResidual = 0.0, dFresh = 0.0;
        for (std::size_t i = Samples(0.003); i < fresh.size(); ++i)
        {
            const double dLeft = static_cast<double>(samples[nAt + i]) - fresh[i];
            dResidual += dLeft * dLeft;
            dFresh += static_cast<double>(fresh[i]) * fresh[i];
        }
        EXPECT_LT(dResidual, 0.01 * dFresh);
        std::cout << voice.m_pszName << " re-plucked at " << dAt << " s: " << 10.0 * std::log10(dResidual / dFresh)
                  << " dB beside a fresh pluck from 3 ms on\n";
    }

    // A pluck within the crossfade waits for its end, at most 1 ms, and makes no click
    // either: from there on the sound is a fresh pluck's.
    const double dSecond = dFirst * std::exp2(7 / 12.0);
    const std::vector<float> freshFirst = Render(voice, dFirst, 0.1);
    const std::vector<float> freshSecond = Render(voice, dSecond, 0.1);
    CPluckedString string(voice, kRate);
    string.Pluck(dFirst);
    const std::size_t nAt = Samples(0.3), nAgain = nAt + 1;
    std::vector<float> samples(nAt + Samples(0.001) + freshFirst.size());
    string.AddTo(samples.data(), nAt);
    string.Pluck(dSecond);
    string.AddTo(samples.data() + nAt, nAgain - nAt);
    string.Pluck(dFirst);
    string.AddTo(samples.data() + nAgain, samples.size() - nAgain);
    EXPECT_LE(LargestStep(samples, nAt, samples.size()),
              1.01 * std::max(LargestStep(freshFirst, 0, freshFirst.size()),
                              LargestStep(freshSecond, 0, freshSecond.size())));
    double dLeast = 1.0;
    for (std::size_t nStarts = nAgain; nStarts <= nAt + Samples(0.001); ++nStarts)
    {
        double dResidual = 0.0, dFresh = 0.0;
        for (std::size_t i = Samples(0.003); i < freshFirst.size(); ++i)
        {
            const double dLeft = static_cast<double>(samples[nStarts + i]) - freshFirst[i];
            dResidual += dLeft * dLeft;
            dFresh += static_cast<double>(freshFirst[i]) * freshFirst[i];
        }
        dLeast = std::min(dLeast, dResidual / dFresh);
    }
    EXPECT_LT(dLeast, 0.01);
}

// Every chord of the book in its first voicing, strummed on all six strings.
TEST_P(CPluckedVoiceTest, AStrumOfEveryChordPeaksBelowMinus1dBFS)
{
    const SPluckedVoice& voice = GetParam();
    CMessageRecorder messages;
    const auto library = std::make_unique<CChordLibrary>(MultiByteToWide(VELANTRO_CHORD_BOOK));
    ASSERT_TRUE(messages.Texts().empty());
    std::set<std::vector<int>> strummed;
    double dLoudest = -100.0;
    const double dGap = std::chrono::duration<double>(kStrumGap).count();
    for (int r = 0; r < library->GetRootCount(); ++r)
    {
        const std::wstring strRoot = library->GetRootName(r);
        std::set<std::wstring> names;
        for (int i = 0; i < library->GetChordCount(strRoot); ++i)
        {
            const CChord& chord = *library->GetChord(strRoot, i);
            if (!names.insert(WithoutLabel(chord.GetName())).second)
                continue;
            std::vector<int> pitches;
            for (int nSlot = CChord::kStringCount - 1; nSlot >= 0; --nSlot)
                pitches.push_back(ChordStringPitch(chord, nSlot, theory::StandardGuitar()));
            if (!strummed.insert(pitches).second)
                continue;

            std::vector<SPluck> plucks;
            for (std::size_t nString = 0; nString < pitches.size(); ++nString)
                if (pitches[nString] >= 0)
                    plucks.push_back({static_cast<int>(nString), EqualTemperedFrequency(pitches[nString]),
                                      static_cast<double>(plucks.size()) * dGap});
            // Every string has started, and the last one has had its loudest moments.
            CPluckedStrum strum(voice, kRate, CChord::kStringCount, plucks);
            std::vector<float> samples(Samples(static_cast<double>(plucks.size()) * dGap + 0.3));
            strum.Render(samples.data(), samples.size());
            const double dPeak = PeakDecibels(samples);
            dLoudest = std::max(dLoudest, dPeak);
            EXPECT_LT(dPeak, -1.0) << WideToUtf8(chord.GetLabel());
        }
    }
    EXPECT_GT(strummed.size(), 100u);
    std::cout << strummed.size() << " chords, loudest peak " << dLoudest << " dBFS\n";
}

INSTANTIATE_TEST_SUITE_P(Voices, CPluckedVoiceTest, testing::ValuesIn(kPluckedVoices), VoiceName);

TEST(SteelVoice, LowERingsFor4To12SecondsAndHighEFor1Point5To6)
{
    const SPluckedVoice& steel = *FindPluckedVoice("steel");
    const double dLow = DecayTime60(Render(steel, EqualTemperedFrequency(40), 16.0), kRate);
    const double dHigh = DecayTime60(Render(steel, EqualTemperedFrequency(64), 16.0), kRate);
    EXPECT_GE(dLow, 4.0);
    EXPECT_LE(dLow, 12.0);
    EXPECT_GE(dHigh, 1.5);
    EXPECT_LE(dHigh, 6.0);
    std::cout << "T60 low E " << dLow << " s, high E " << dHigh << " s\n";
}

// The model has no rate of its own: the device's rate, whatever it is, keeps the pitch.
TEST(SteelVoice, KeepsItsPitchAtEveryDeviceRate)
{
    const SPluckedVoice& steel = *FindPluckedVoice("steel");
    for (const double dRate : {22050.0, 44100.0, 96000.0})
        for (const int nPitch : {40, 64, 76})
        {
            const double dExpected = EqualTemperedFrequency(nPitch);
            const std::vector<float> samples = Render(steel, dExpected, 2.0, dRate);
            const double dMeasured = PeakFrequency(samples, dRate, Samples(0.3, dRate), Samples(1.5, dRate), dExpected);
            EXPECT_NEAR(Cents(dMeasured, dExpected), 0.0, 2.0) << dRate << " Hz, pitch " << nPitch;
        }
}

TEST(PluckedVoice, PitchesAreEqualTemperamentFromA440)
{
    EXPECT_DOUBLE_EQ(EqualTemperedFrequency(69), 440.0);
    EXPECT_NEAR(EqualTemperedFrequency(40), 82.41, 0.005); // the guitar's low E
    EXPECT_NEAR(EqualTemperedFrequency(64), 329.63, 0.005);
    EXPECT_EQ(FindPluckedVoice("pocket"), nullptr);
}

TEST(PluckedVoice, AChordSoundsItsRealPitchesFromTheNut)
{
    // C at the nut, x32010: C3 E3 G3 C4 E4; and the same shape at position 3 (two frets up).
    const CChord open(L"C;C;0;-1,3,2,0,1,0");
    const CChord raised(L"D;D (3fr);3;-1,3,2,0,1,0");
    const theory::SInstrument& guitar = theory::StandardGuitar();
    std::vector<int> openPitches, raisedPitches;
    for (int nSlot = CChord::kStringCount - 1; nSlot >= 0; --nSlot)
    {
        openPitches.push_back(ChordStringPitch(open, nSlot, guitar));
        raisedPitches.push_back(ChordStringPitch(raised, nSlot, guitar));
    }
    EXPECT_EQ(openPitches, (std::vector<int>{-1, 48, 52, 55, 60, 64}));
    EXPECT_EQ(raisedPitches, (std::vector<int>{-1, 50, 54, 55, 62, 64}));
}

TEST(PluckedInstrument, TheMixBendsSmoothlyBelowItsCeiling)
{
    EXPECT_EQ(CPluckedInstrument::SoftLimit(0.3f), 0.3f);
    EXPECT_EQ(CPluckedInstrument::SoftLimit(-0.5f), -0.5f);
    float fPrevious = 0.0f;
    for (float fIn = 0.0f; fIn < 8.0f; fIn += 0.001f)
    {
        const float fOut = CPluckedInstrument::SoftLimit(fIn);
        EXPECT_GE(fOut, fPrevious);
        EXPECT_LE(fOut - fPrevious, 0.00101f); // never steeper than the straight part
        EXPECT_LT(fOut, CPluckedInstrument::kCeiling + 1e-6f);
        EXPECT_EQ(CPluckedInstrument::SoftLimit(-fIn), -fOut);
        fPrevious = fOut;
    }
}

TEST(PluckedStrum, PlucksEachStringAtItsSampleAndEndsOnceItHasRungOut)
{
    const SPluckedVoice& steel = *FindPluckedVoice("steel");
    CPluckedStrum strum(steel, kRate, 2, {{1, 329.63, 1000 / kRate}, {0, 82.41, 200 / kRate}});
    const std::vector<float> samples = strum.RenderAll();
    EXPECT_TRUE(strum.IsFinished());
    const auto first = std::find_if(samples.begin(), samples.end(), [](float f) { return f != 0.0f; });
    EXPECT_EQ(first - samples.begin(), 200);
    // The high string's first period alone is heard at 1000: an onset in the ring of the low one.
    EXPECT_GT(LargestStep(samples, 1000, 1100), 2.0 * LargestStep(samples, 900, 1000));
    // Rung out: the last 10 ms are 60 dB below the loudest, the strum no longer than the low E's ring.
    const std::vector<float> tail(samples.end() - Samples(0.01), samples.end());
    EXPECT_LT(PeakDecibels(tail), PeakDecibels(samples) - 60.0 + 1e-9);
    EXPECT_LT(static_cast<double>(samples.size()) / kRate, 12.0);
    std::vector<float> after(480, 1.0f);
    EXPECT_EQ(strum.Render(after.data(), after.size()), 0u);
    EXPECT_EQ(*std::max_element(after.begin(), after.end()), 0.0f);
}

TEST(PluckedString, FallsSilentAndCostsNothingOnceItHasRungOut)
{
    CPluckedString string(*FindPluckedVoice("steel"), kRate);
    EXPECT_TRUE(string.IsSilent());
    string.Pluck(EqualTemperedFrequency(64));
    EXPECT_FALSE(string.IsSilent());
    std::vector<float> samples(Samples(20.0));
    string.AddTo(samples.data(), samples.size());
    EXPECT_TRUE(string.IsSilent());
}

} // namespace
