// SPDX-License-Identifier: MIT
// The View menu's steel voice against a real sound server (a PulseAudio server of the
// test's own with a null sink, whose monitor is recorded): a strum of it is heard string
// after string, 100 ms apart, at the pitch a real guitar sounds, an octave below the
// pocket voice.
#include "audio_analysis.h"
#include "chord_book.h"
#include "instrument.h"
#include "plucked_instrument.h"
#include "plucked_voice.h"
#include "pulse_server.h"
#include "scratch_dir.h"
#include "signal_analysis.h"
#include "velantro_session.h"
#include "wait_until.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace
{

using signal_analysis::Cents;

// The sink runs at a modelled voice's own rate, and its monitor is recorded as float at
// that rate: what the program mixed, at the sink's 16 bits, not resampled. (The 8 bits
// did not misread the pitch by 18 cents: a waveform's period taken over 80 ms of attack
// does, which the stiff string's stretched partials pull sharp, from this recording too.)
constexpr int kSinkRate = 48000;
constexpr double kRate = kSinkRate;

std::size_t Samples(double dSeconds)
{
    return static_cast<std::size_t>(dSeconds * kRate);
}

// Six strings 100 ms apart, and the lowest one long enough to read its pitch to a cent.
const std::size_t kStrumSpan = Samples(3.0);

// The six frequencies, by slot, that a guitar sounds for the chord.
std::vector<double> GuitarFrequencies(const CChord& chord)
{
    std::vector<double> freq(CChord::kStringCount, 0.0);
    for (int nSlot = 0; nSlot < CChord::kStringCount; ++nSlot)
        if (const int nPitch = ChordStringPitch(chord, nSlot, theory::StandardGuitar()); nPitch >= 0)
            freq[static_cast<std::size_t>(nSlot)] = EqualTemperedFrequency(nPitch);
    return freq;
}

// The first sample that is not silent, or -1.
std::ptrdiff_t FirstSound(const std::vector<float>& samples)
{
    const auto it = std::find_if(samples.begin(), samples.end(), [](float f) { return f != 0.0f; });
    return it == samples.end() ? -1 : it - samples.begin();
}

// The plucks' starts, to within 2.5 ms. A pluck is bright at first and darkens as it
// rings, so each start stands out in the energy of the change from sample to sample: 5 ms
// of it at eight times the mean of the 20 ms before, over a floor of an 8-bit step.
std::vector<std::size_t> PluckStarts(const std::vector<float>& samples)
{
    const std::size_t nStep = Samples(0.0025);
    constexpr std::size_t kAfter = 2; // steps
    constexpr std::size_t kBefore = 8;
    const std::size_t nMinGap = Samples(0.05); // one attack is one start
    constexpr double kRise = 8.0;
    constexpr double kFloor = 1.0 / 128.0;
    std::vector<double> energy;
    for (std::size_t i = 1; i + nStep <= samples.size(); i += nStep)
    {
        double dSum = 0.0;
        for (std::size_t j = i; j < i + nStep; ++j)
        {
            const double dChange = static_cast<double>(samples[j]) - static_cast<double>(samples[j - 1]);
            dSum += dChange * dChange;
        }
        energy.push_back(dSum);
    }
    std::vector<std::size_t> starts;
    for (std::size_t k = kBefore; k + kAfter <= energy.size(); ++k)
    {
        double dBefore = 0.0, dAfter = 0.0;
        for (std::size_t j = k - kBefore; j < k; ++j)
            dBefore += energy[j] / kBefore;
        for (std::size_t j = k; j < k + kAfter; ++j)
            dAfter += energy[j] / kAfter;
        const std::size_t nAt = k * nStep;
        if (dAfter >= kRise * std::max(dBefore, static_cast<double>(nStep) * kFloor * kFloor) &&
            (starts.empty() || nAt >= starts.back() + nMinGap))
            starts.push_back(nAt);
    }
    return starts;
}

struct SStretch
{
    std::size_t m_nBegin;
    std::size_t m_nEnd;
};

// The stretches of [nBegin, nEnd) between the output's dropouts: runs of 16 samples or
// more of exact silence, where the server found nothing of the program's to mix. A ringing
// string never holds 0 that long, and a dropout shifts the tone's phase, which would shift
// a spectral peak read across it by several cents.
std::vector<SStretch> StretchesBetweenDropouts(const std::vector<float>& samples, std::size_t nBegin, std::size_t nEnd)
{
    constexpr std::size_t kDropout = 16;
    std::vector<SStretch> stretches;
    std::size_t nStart = nBegin, nZeros = 0;
    for (std::size_t i = nBegin; i < nEnd; ++i)
    {
        if (samples[i] != 0.0f)
        {
            nZeros = 0;
            continue;
        }
        if (++nZeros == kDropout)
        {
            stretches.push_back({nStart, i + 1 - kDropout});
            nStart = i + 1;
        }
        else if (nZeros > kDropout)
            nStart = i + 1;
    }
    stretches.push_back({nStart, nEnd});
    return stretches;
}

class VoiceTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_FALSE(m_dir.GetPath().empty()) << "no scratch directory";
        ASSERT_TRUE(m_server.Start()) << m_server.GetError();
        ASSERT_TRUE(m_server.StartRecording(Recording(), CPulseServer::EMonitorFormat::Float)) << m_server.GetError();
        ASSERT_TRUE(m_session.Start(m_server.ClientEnvironment())) << m_session.GetError();
    }

    void TearDown() override
    {
        m_server.StopRecording();
        if (m_session.Child().IsRunning())
        {
            EXPECT_TRUE(m_session.Display().SendCloseRequest(m_session.MainWindow()));
            EXPECT_TRUE(m_session.WaitForExit(kPatienceMs));
        }
        EXPECT_EQ(m_session.Child().GetExitCode(), 0) << m_session.GetStderr();
        EXPECT_EQ(m_session.SanitizerReports(), "") << m_session.GetStderr();
    }

    std::string Recording() const { return m_dir.File("monitor.raw"); }

    // View, then the item of that mnemonic.
    void ChooseFromViewMenu(const std::string& strMnemonic)
    {
        ASSERT_TRUE(m_session.Display().Key(m_session.MainWindow(), "F10"));
        const CXDisplay::Window menu = m_session.WaitForOtherWindow(kPatienceMs);
        ASSERT_NE(menu, 0u) << "no View menu";
        ASSERT_TRUE(m_session.Display().Key(m_session.MainWindow(), strMnemonic));
        ASSERT_TRUE(m_session.WaitForWindowGone(menu, kPatienceMs));
    }

    CScratchDir m_dir;
    CPulseServer m_server{kSinkRate};
    CVelantroSession m_session;
};

TEST_F(VoiceTest, TheSteelVoiceStrumsAtAGuitarsPitch100MsApart)
{
    const CVelantroSession::Choice choice = CVelantroSession::FindChord(
        [](const CChord& chord) { return AllSounding(chord) && chord.GetPosition() == 0; }, 6, 0);
    ASSERT_NE(choice.pChord, nullptr) << "the book has no chord at the nut with six sounding strings";
    ASSERT_TRUE(m_session.Choose(choice));
    ASSERT_NO_FATAL_FAILURE(ChooseFromViewMenu("s"));
    ASSERT_TRUE(m_session.PressPlay());

    // The strum and the whole of its last string.
    std::vector<float> samples;
    std::ptrdiff_t nFirst = -1;
    ASSERT_TRUE(WaitUntil(
        [&] {
            samples = audio_analysis::ReadFloatMonitor(Recording());
            nFirst = FirstSound(samples);
            return nFirst >= 0 && samples.size() >= static_cast<std::size_t>(nFirst) + kStrumSpan;
        },
        kPatienceMs, 50))
        << "no strum heard";

    // One pluck for each string, 100 ms apart.
    const std::vector<std::size_t> starts = PluckStarts(samples);
    std::string strStarts;
    for (const std::size_t nAt : starts)
        strStarts += " " + std::to_string(nAt);
    RecordProperty("pluck_starts", strStarts);
    ASSERT_EQ(starts.size(), 6u) << "plucks at" << strStarts;
    for (std::size_t i = 1; i < starts.size(); ++i)
        EXPECT_NEAR(1000.0 * static_cast<double>(starts[i] - starts[i - 1]) / kRate, 100.0, 15.0)
            << "between plucks " << i - 1 << " and " << i << " of" << strStarts;

    // The lowest string at the pitch a guitar sounds, an octave below the pocket voice's,
    // read where no other string has a partial: its fundamental, from 0.5 s after its
    // pluck, when the attacks and the body's own ring have gone, to 2.5 s, over the longest
    // stretch there that the output did not drop out (on a loaded machine it drops out now
    // and then, and the samples missed are lost: the stretches cannot be joined). Any
    // 0.2 s of the steady tone puts the peak within 0.04 cents (the worst of every 0.2 s of
    // 2 s in five strums; 0.1 s gave 0.45); the output sounds the model's own samples at
    // the model's rate, as a file does, whose pitch is within 0.04 cents. Half a cent
    // leaves the other strings' leakage room and still tells a tone that is resampled or
    // played at the wrong rate.
    const double dWanted = GuitarFrequencies(*choice.pChord)[5];
    const std::vector<SStretch> stretches =
        StretchesBetweenDropouts(samples, starts[0] + Samples(0.5), starts[0] + Samples(2.5));
    RecordProperty("dropouts", std::to_string(stretches.size() - 1));
    const SStretch longest = *std::max_element(stretches.begin(), stretches.end(), [](const SStretch& a, const SStretch& b) {
        return a.m_nEnd - a.m_nBegin < b.m_nEnd - b.m_nBegin;
    });
    ASSERT_GE(longest.m_nEnd - longest.m_nBegin, Samples(0.2))
        << "the output dropped out " << stretches.size() - 1 << " times in 2 s of the lowest string";
    const double dHeard = signal_analysis::PeakFrequency(samples, kRate, longest.m_nBegin,
                                                         longest.m_nEnd - longest.m_nBegin, dWanted);
    RecordProperty("lowest_string_hz", std::to_string(dHeard));
    EXPECT_NEAR(Cents(dHeard, dWanted), 0.0, 0.5) << dHeard << " Hz for " << dWanted << " Hz";
}

} // namespace
