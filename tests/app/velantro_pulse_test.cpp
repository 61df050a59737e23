// SPDX-License-Identifier: MIT
// The program against a real sound server: a PulseAudio server of the test's own with a
// null sink, whose monitor is recorded. The server is also killed during a session and
// started again, as happens when a desktop's sound server crashes and comes back.
#include "audio_analysis.h"
#include "chord_picture.h"
#include "pulse_server.h"
#include "scratch_dir.h"
#include "string_voice.h"
#include "velantro_session.h"
#include "wait_until.h"

#include <gtest/gtest.h>

namespace
{

class PulseTest : public testing::Test
{
protected:
    void SetUp() override
    {
        m_choice = CVelantroSession::FindChord(AllSounding, 6, 1);
        ASSERT_NE(m_choice.pChord, nullptr) << "the book has no chord with six sounding strings";
        ASSERT_TRUE(m_server.Start()) << m_server.GetError();
        ASSERT_TRUE(m_server.StartRecording(Recording(0))) << m_server.GetError();
        ASSERT_TRUE(m_session.Start(m_server.ClientEnvironment())) << m_session.GetError();
        ASSERT_TRUE(m_session.Choose(m_choice));
        m_session.SettledDiagram();
    }

    std::string Recording(int n) const
    {
        return m_dir.File("monitor-" + std::to_string(n) + ".raw");
    }

    // The onsets that the sink's monitor heard in recording n.
    std::vector<std::size_t> Heard(int n) const
    {
        return audio_analysis::FindOnsets(audio_analysis::ReadMonitor(Recording(n)));
    }

    // Waits until the monitor's recording n holds nOnsets tones and the whole of the last;
    // the test's expectations then say whether that came.
    void WaitUntilHeard(int n, std::size_t nOnsets) const
    {
        WaitUntil(
            [&] {
                const std::vector<std::uint8_t> samples = audio_analysis::ReadMonitor(Recording(n));
                const std::vector<std::size_t> onsets = audio_analysis::FindOnsets(samples);
                return onsets.size() >= nOnsets && samples.size() >= onsets.back() + CStringVoice::kSampleCount;
            },
            kPatienceMs, 50);
    }

    // Waits until the program has written nLines lines that start with strLine.
    bool WaitForStderrLines(const std::string& strLine, int nLines) const
    {
        return WaitUntil([&] { return m_session.CountStderrLines(strLine, true) >= nLines; }, kPatienceMs);
    }

    void EndCleanly()
    {
        ASSERT_TRUE(m_session.Display().SendCloseRequest(m_session.MainWindow()));
        ASSERT_TRUE(m_session.WaitForExit(kPatienceMs)) << "still running after the close request";
        EXPECT_EQ(m_session.Child().GetExitCode(), 0) << m_session.GetStderr();
        // Under the sanitizers this includes LeakSanitizer's report at the exit.
        EXPECT_EQ(m_session.SanitizerReports(), "") << m_session.GetStderr();
    }

    CScratchDir m_dir;
    CPulseServer m_server;
    CVelantroSession m_session;
    CVelantroSession::Choice m_choice;
};

TEST_F(PulseTest, StrumAndDragAreHeardAtTheSinkAndTheSessionEndsClean)
{
    ASSERT_TRUE(m_session.PressPlay());
    ASSERT_TRUE(m_session.WaitUntilIdle());
    WaitUntilHeard(0, 5);
    ASSERT_TRUE(m_session.DragDiagram(10, 100, {{110, 100}}));
    WaitUntilHeard(0, 6);
    m_server.StopRecording();
    EndCleanly();

    // The strum's strings one by one, then the drag's at once, as the server mixed them
    // (its resampling blurs an onset now and then, and a busy machine may let its short
    // buffer run dry for a moment, which adds one).
    const std::vector<std::size_t> onsets = Heard(0);
    EXPECT_GE(onsets.size(), 6u) << audio_analysis::DescribeOnsets(onsets);
    EXPECT_EQ(m_session.CountStderrLines("audio output device lost", true), 0) << m_session.GetStderr();
}

TEST_F(PulseTest, AServerKilledMidStrumAndRestartedIsUsedAgainByTheNextStrum)
{
    ASSERT_TRUE(m_session.PressPlay());
    // Mid-strum: once its first string is lit, and heard at the sink (the server and the
    // recorder may lag the program on a busy machine).
    ASSERT_TRUE(WaitUntil([&] { return chord_picture::LitStrings(m_session.CaptureDiagram()) != 0; }, kPatienceMs));
    ASSERT_TRUE(WaitUntil([&] { return !Heard(0).empty(); }, kPatienceMs, 10))
        << "the first strum was not heard before the kill";
    m_server.Kill();
    m_server.StopRecording();
    // No server: the strum runs in silence, and the program goes on.
    EXPECT_TRUE(m_session.WaitUntilIdle()) << m_session.GetStderr();
    EXPECT_TRUE(m_session.Child().IsRunning()) << m_session.GetStderr();
    ASSERT_TRUE(m_session.PressPlay());
    ASSERT_TRUE(m_session.WaitUntilIdle()) << m_session.GetStderr();
    WaitForStderrLines("audio output device lost", 1);
    ASSERT_TRUE(m_session.Child().IsRunning()) << m_session.GetStderr();
    EXPECT_EQ(m_session.CountStderrLines("audio output device lost", true), 1) << m_session.GetStderr();

    ASSERT_TRUE(m_server.Start()) << m_server.GetError();
    ASSERT_TRUE(m_server.StartRecording(Recording(1))) << m_server.GetError();
    ASSERT_TRUE(m_session.PressPlay());
    ASSERT_TRUE(m_session.WaitUntilIdle());
    WaitUntilHeard(1, 4);
    WaitForStderrLines("audio output device back", 1);
    m_server.StopRecording();

    // The strum after the restart sounds, string after string.
    const std::vector<std::size_t> onsets = Heard(1);
    EXPECT_GE(onsets.size(), 4u) << "the strum after the restart: " << audio_analysis::DescribeOnsets(onsets) << "\n"
                                 << m_session.GetStderr();
    EXPECT_EQ(m_session.CountStderrLines("audio output device lost", true), 1) << m_session.GetStderr();
    EXPECT_EQ(m_session.CountStderrLines("audio output device back", true), 1) << m_session.GetStderr();
    EndCleanly();
}

} // namespace
