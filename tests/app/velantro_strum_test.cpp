// SPDX-License-Identifier: MIT
// The window answers while it strums: quick clicks on Play Chord, a close and the stylus
// during a strum, through the real program.
#include "audio_analysis.h"
#include "chord_picture.h"
#include "velantro_session.h"
#include "wait_until.h"

#include <resource.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>

namespace
{

// How soon a close must take the window away: generous, as a window that is not busy
// goes within a few tens of milliseconds, also on a busy machine, yet short of what a
// strum that held the window until its end would add: a close at its second string
// would wait 0.4 s more, one after 20 clicks on Play Chord 12 s. The program's end after
// that is the sanitizers' checks at exit (0.2 to 0.7 s, as busy as the machine is), only
// waited for.
constexpr int kGoneCeilingMs = 250;

class StrumTest : public testing::Test
{
protected:
    void SetUp() override
    {
        m_choice = CVelantroSession::FindChord(AllSounding, 6, 0);
        ASSERT_NE(m_choice.pChord, nullptr) << "the book has no chord with six sounding strings";
        ASSERT_TRUE(m_session.Start()) << m_session.GetError();
        ASSERT_TRUE(m_session.Choose(m_choice));
        m_session.SettledDiagram();
    }

    // Sends the close request and waits for the window to go, then for the end: true
    // when the window went within the ceiling. The times go to the test's report.
    bool CloseEndsAtOnce()
    {
        const auto start = std::chrono::steady_clock::now();
        const auto msSince = [&] {
            return static_cast<int>(
                std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start)
                    .count());
        };
        if (!m_session.Display().SendCloseRequest(m_session.MainWindow()))
            return false;
        const bool bInTime = m_session.WaitForWindowGone(m_session.MainWindow(), kGoneCeilingMs);
        RecordProperty("window_gone_after_ms", msSince());
        const bool bEnded = m_session.WaitForExit(kPatienceMs);
        RecordProperty("ended_after_ms", msSince());
        EXPECT_TRUE(bEnded) << "still running";
        if (bEnded)
        {
            EXPECT_EQ(m_session.Child().GetExitCode(), 0) << m_session.GetStderr();
            EXPECT_EQ(m_session.SanitizerReports(), "");
        }
        return bInTime;
    }

    std::vector<std::uint8_t> Recording() const
    {
        return audio_analysis::ReadRecording(m_session.GetRecordingPath());
    }

    CVelantroSession::Choice m_choice;
    CVelantroSession m_session;
};

TEST_F(StrumTest, TwentyQuickClicksThenACloseEndTheProgramAtOnce)
{
    const CXDisplay::Rect play = m_session.GetControlRect(IDC_PLAY);
    ASSERT_GT(play.nWidth, 0);
    for (int i = 0; i < 20; ++i)
        ASSERT_TRUE(m_session.ClickWindow(play.x + play.nWidth / 2, play.y + play.nHeight / 2));
    // Each click was handled: the window answers.
    ASSERT_TRUE(m_session.WaitUntilIdle());
    EXPECT_TRUE(CloseEndsAtOnce()) << "more than " << kGoneCeilingMs << " ms from the close until the window went";
}

TEST_F(StrumTest, ACloseMidStrumEndsTheProgramAtOnce)
{
    ASSERT_TRUE(m_session.PressPlay());
    ASSERT_TRUE(m_session.WaitUntilIdle());
    // Once its second string is lit: four more are to come.
    ASSERT_TRUE(WaitUntil([&] { return chord_picture::LitStrings(m_session.CaptureDiagram()) == 1u << 4; },
                          kPatienceMs));
    EXPECT_TRUE(CloseEndsAtOnce()) << "more than " << kGoneCeilingMs << " ms from the close until the window went";
    // The strum ended with the program: the top string never sounded.
    EXPECT_LT(audio_analysis::FindOnsets(Recording()).size(), static_cast<std::size_t>(CChord::kStringCount));
}

TEST_F(StrumTest, TheStylusSoundsItsStringDuringAStrum)
{
    const std::vector<double> frequencies = CVelantroSession::Frequencies(*m_choice.pChord);
    const int nTopNote = audio_analysis::NearestNote(frequencies[0]);
    ASSERT_TRUE(m_session.PressPlay());
    // Between the strum's third string and its fourth: once the third is lit, and heard
    // for long enough that the drag's tone starts apart from it.
    ASSERT_TRUE(WaitUntil([&] { return chord_picture::LitStrings(m_session.CaptureDiagram()) == 1u << 3; },
                          kPatienceMs));
    const auto nApart = static_cast<std::size_t>(0.04 * audio_analysis::kSampleRate);
    ASSERT_TRUE(WaitUntil(
        [&] {
            const std::vector<std::uint8_t> samples = Recording();
            const std::vector<std::size_t> onsets = audio_analysis::FindOnsets(samples);
            return onsets.size() >= 3 && samples.size() >= onsets[2] + nApart;
        },
        kPatienceMs, 5));
    // Across the top string alone, which the strum reaches last.
    ASSERT_TRUE(m_session.DragDiagram(90, 100, {{100, 100}}));
    // The drag leaves no string lit; the strum goes on to light its next one.
    EXPECT_TRUE(WaitUntil([&] { return chord_picture::LitStrings(m_session.CaptureDiagram()) != 0; }, 1000))
        << "the strum had ended before the drag was handled, or ended with it";
    ASSERT_TRUE(m_session.WaitUntilHeard(CChord::kStringCount));
    ASSERT_TRUE(CloseEndsAtOnce());

    // The top string is heard twice: from the drag, among the strum's strings, and when
    // the strum reaches it, last. The drag's tone has an onset of its own, or starts with
    // one of the strum's strings.
    const std::vector<std::uint8_t> samples = Recording();
    const std::vector<std::size_t> onsets = audio_analysis::FindOnsets(samples);
    ASSERT_GE(onsets.size(), static_cast<std::size_t>(CChord::kStringCount)) << audio_analysis::DescribeOnsets(onsets);
    constexpr std::size_t kWindow = 400;
    bool bDragHeard = onsets.size() > static_cast<std::size_t>(CChord::kStringCount);
    for (std::size_t i = 0; i + 1 < onsets.size(); ++i)
    {
        const std::vector<int> notes = audio_analysis::NewNotes(samples, onsets[i], kWindow);
        bDragHeard = bDragHeard || std::find(notes.begin(), notes.end(), nTopNote) != notes.end();
    }
    EXPECT_TRUE(bDragHeard) << "the top string (note " << nTopNote << ") did not sound before the strum's end; "
                            << audio_analysis::DescribeOnsets(onsets);
}

} // namespace
