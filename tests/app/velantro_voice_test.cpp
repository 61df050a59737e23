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
#include "velantro_session.h"
#include "wait_until.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>

namespace
{

using audio_analysis::kSampleRate;

// Six strings 100 ms apart and a second of the last one.
constexpr std::size_t kStrumSpan = static_cast<std::size_t>(1.5 * kSampleRate);

// The six frequencies, by slot, that a guitar sounds for the chord.
std::vector<double> GuitarFrequencies(const CChord& chord)
{
    std::vector<double> freq(CChord::kStringCount, 0.0);
    for (int nSlot = 0; nSlot < CChord::kStringCount; ++nSlot)
        if (const int nPitch = ChordStringPitch(chord, nSlot, theory::StandardGuitar()); nPitch >= 0)
            freq[static_cast<std::size_t>(nSlot)] = EqualTemperedFrequency(nPitch);
    return freq;
}

// The plucks' starts, to within 2.5 ms. A pluck is bright at first and darkens as it
// rings, so each start stands out in the energy of the change from sample to sample: 5 ms
// of it at eight times the mean of the 20 ms before, over a floor of one unit a sample.
std::vector<std::size_t> PluckStarts(const std::vector<std::uint8_t>& samples)
{
    constexpr std::size_t kStep = 28;    // 2.5 ms
    constexpr std::size_t kAfter = 2;    // steps
    constexpr std::size_t kBefore = 8;
    constexpr std::size_t kMinGap = 551; // 50 ms: one attack is one start
    constexpr double kRise = 8.0;
    std::vector<double> energy;
    for (std::size_t i = 1; i + kStep <= samples.size(); i += kStep)
    {
        double dSum = 0.0;
        for (std::size_t j = i; j < i + kStep; ++j)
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
        const std::size_t nAt = k * kStep;
        if (dAfter >= kRise * std::max(dBefore, static_cast<double>(kStep)) &&
            (starts.empty() || nAt >= starts.back() + kMinGap))
            starts.push_back(nAt);
    }
    return starts;
}

// The pitch of the tone in [nBegin, nBegin + nLength), from the lag of the best match of
// the waveform with itself between 60 and 500 Hz, to a fraction of a sample.
double PeriodicPitch(const std::vector<std::uint8_t>& samples, std::size_t nBegin, std::size_t nLength)
{
    const auto nMinLag = static_cast<std::size_t>(kSampleRate / 500.0);
    const auto nMaxLag = static_cast<std::size_t>(kSampleRate / 60.0);
    std::vector<double> match(nMaxLag + 2, 0.0);
    for (std::size_t nLag = nMinLag; nLag <= nMaxLag + 1; ++nLag)
    {
        double dSum = 0.0, dFirst = 0.0, dSecond = 0.0;
        for (std::size_t i = nBegin; i + nLag < nBegin + nLength && i + nLag < samples.size(); ++i)
        {
            const double a = samples[i] - 128.0;
            const double b = samples[i + nLag] - 128.0;
            dSum += a * b;
            dFirst += a * a;
            dSecond += b * b;
        }
        match[nLag] = dFirst > 0.0 && dSecond > 0.0 ? dSum / std::sqrt(dFirst * dSecond) : 0.0;
    }
    std::size_t nBest = nMinLag + 1;
    for (std::size_t nLag = nMinLag + 1; nLag <= nMaxLag; ++nLag)
        if (match[nLag] > match[nBest])
            nBest = nLag;
    // The parabola through the best lag and its neighbours.
    const double dLeft = match[nBest - 1], dMid = match[nBest], dRight = match[nBest + 1];
    const double dDenominator = dLeft - 2.0 * dMid + dRight;
    const double dShift = dDenominator != 0.0 ? 0.5 * (dLeft - dRight) / dDenominator : 0.0;
    return kSampleRate / (static_cast<double>(nBest) + dShift);
}

class VoiceTest : public testing::Test
{
protected:
    void SetUp() override
    {
        char szDir[] = "/tmp/velantro-voice-XXXXXX";
        ASSERT_NE(mkdtemp(szDir), nullptr);
        m_dir = szDir;
        ASSERT_TRUE(m_server.Start()) << m_server.GetError();
        ASSERT_TRUE(m_server.StartRecording(Recording())) << m_server.GetError();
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
        std::error_code error;
        std::filesystem::remove_all(m_dir, error);
    }

    std::string Recording() const { return (m_dir / "monitor.raw").string(); }

    // View, then the item of that mnemonic.
    void ChooseFromViewMenu(const std::string& strMnemonic)
    {
        ASSERT_TRUE(m_session.Display().Key(m_session.MainWindow(), "F10"));
        const CXDisplay::Window menu = m_session.WaitForOtherWindow(kPatienceMs);
        ASSERT_NE(menu, 0u) << "no View menu";
        ASSERT_TRUE(m_session.Display().Key(m_session.MainWindow(), strMnemonic));
        ASSERT_TRUE(m_session.WaitForWindowGone(menu, kPatienceMs));
    }

    std::filesystem::path m_dir;
    CPulseServer m_server;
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
    std::vector<std::uint8_t> samples;
    std::ptrdiff_t nFirst = -1;
    ASSERT_TRUE(WaitUntil(
        [&] {
            samples = audio_analysis::ReadMonitor(Recording());
            nFirst = audio_analysis::FirstSound(samples);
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
        EXPECT_NEAR(1000.0 * static_cast<double>(starts[i] - starts[i - 1]) / kSampleRate, 100.0, 15.0)
            << "between plucks " << i - 1 << " and " << i << " of" << strStarts;

    // The lowest string, alone until the next one starts, at the pitch a guitar sounds:
    // an octave below the pocket voice's.
    const double dWanted = GuitarFrequencies(*choice.pChord)[5];
    const std::size_t nSkip = 110; // the attack's first 10 ms
    const double dHeard = PeriodicPitch(samples, starts[0] + nSkip, starts[1] - starts[0] - 2 * nSkip);
    RecordProperty("lowest_string_hz", std::to_string(dHeard));
    // Within a third of a semitone, the note and not its neighbour: seven periods of an
    // 8-bit monitor tell no finer.
    EXPECT_NEAR(dHeard, dWanted, dWanted * (std::pow(2.0, 1.0 / 36.0) - 1.0));
}

} // namespace
