// SPDX-License-Identifier: MIT
// A whole session with the program: the About box, the three ways to end it, and a
// session under the sanitizers that must end without a leak or an error.
#include "audio_analysis.h"
#include "chord_picture.h"
#include "strum_frames.h"
#include "velantro_session.h"
#include "wait_until.h"

#include <gtest/gtest.h>

#include <chrono>

namespace
{

CVelantroSession::Choice SecondRootChord()
{
    return CVelantroSession::FindChord([](const CChord&) { return true; }, 3, 1);
}

// Starts the program and chooses a chord of the second root with real clicks.
void StartWithChord(CVelantroSession& session, CVelantroSession::Choice& choice)
{
    choice = SecondRootChord();
    ASSERT_NE(choice.pChord, nullptr);
    ASSERT_TRUE(session.Start()) << session.GetError();
    ASSERT_TRUE(session.Choose(choice));
    session.SettledDiagram();
}

void ExpectCleanEnd(CVelantroSession& session)
{
    EXPECT_EQ(session.Child().GetExitCode(), 0) << session.GetStderr();
    EXPECT_EQ(session.SanitizerReports(), "");
}

TEST(SessionTest, AboutBoxLeavesRootSelectionAndDiagramAsTheyWere)
{
    CVelantroSession session;
    CVelantroSession::Choice choice;
    ASSERT_NO_FATAL_FAILURE(StartWithChord(session, choice));
    const CScreenImage before = session.CaptureWindow();

    ASSERT_TRUE(session.OpenAbout());
    // By its title: on a busy machine an untitled window of the program's may be up for a
    // moment as the box opens (once in ten runs beside stress-ng).
    const CXDisplay::Window about = session.Display().WaitForWindow("About", session.Child().GetPid(), kPatienceMs);
    ASSERT_NE(about, 0u) << "no About box";
    CVelantroSession::SaveShot(session.Display().Capture(session.Display().GetRect(about)), "about_box");
    ASSERT_TRUE(session.PressEnter(about));
    ASSERT_TRUE(session.Display().WaitForWindowGone("About", session.Child().GetPid(), kPatienceMs));

    session.SettledDiagram();
    const CScreenImage after = session.CaptureWindow();
    // The toolkit eases a control's colours back as the window regains focus: on a busy
    // machine two frames of the ease's last step can look alike, a level off the end.
    constexpr int kEaseTail = 2;
    if (const std::string strDifference = DescribeDifference(before, after, kEaseTail); !strDifference.empty())
    {
        CVelantroSession::SaveShot(before, "before_about_box");
        CVelantroSession::SaveShot(after, "after_about_box");
        ADD_FAILURE() << "the window looks different after the About box: " << strDifference;
    }
    // The same chord still plays: its lowest sounding string lights first. The captures
    // run on their own while the click's input events are sent.
    const CStrumFrames frames = CStrumFrames::Watch(session, [&] { return session.PressPlay(); });
    ASSERT_TRUE(frames.m_bStarted);
    int nLowest = 5;
    while (nLowest > 0 && choice.pChord->GetFret(nLowest) < 0)
        --nLowest;
    ASSERT_FALSE(frames.Order().empty()) << frames.Describe();
    EXPECT_EQ(frames.Order().front(), nLowest) << frames.Describe();

    ASSERT_TRUE(session.WaitUntilIdle()) << "the strum does not end";
    ASSERT_TRUE(session.Display().SendCloseRequest(session.MainWindow()));
    ASSERT_TRUE(session.WaitForExit(kPatienceMs));
    ExpectCleanEnd(session);
}

enum class End
{
    CloseRequest,
    Enter,
    FileExit,
};

const char* Name(End end)
{
    switch (end)
    {
    case End::CloseRequest:
        return "CloseRequest";
    case End::Enter:
        return "Enter";
    case End::FileExit:
        return "FileExit";
    }
    return "";
}

void PrintTo(End end, std::ostream* pOut)
{
    *pOut << Name(end);
}

class EndTest : public testing::TestWithParam<End>
{
};

TEST_P(EndTest, EndsAtOnceWithStatusZeroAndNoLeak)
{
    // Voices, the library and the drawing all exist before the end.
    CVelantroSession session;
    CVelantroSession::Choice choice;
    ASSERT_NO_FATAL_FAILURE(StartWithChord(session, choice));
    ASSERT_TRUE(session.PressPlay());
    ASSERT_TRUE(session.WaitUntilIdle()) << "the strum does not end";

    switch (GetParam())
    {
    case End::CloseRequest:
        ASSERT_TRUE(session.Display().SendCloseRequest(session.MainWindow()));
        break;
    case End::Enter:
        // Enter on the focused Play button would press it: Enter is the OK command from
        // the chord list, its chord clicked once more.
        ASSERT_TRUE(session.ChooseChord(choice.nIndex));
        ASSERT_TRUE(session.WaitUntilIdle());
        ASSERT_TRUE(session.PressEnter(session.MainWindow()));
        break;
    case End::FileExit:
        ASSERT_TRUE(session.ChooseExit());
        break;
    }
    const auto start = std::chrono::steady_clock::now();
    ASSERT_TRUE(session.WaitForExit(kPatienceMs)) << "still running";
    RecordProperty("ended_after_ms",
                   static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                        std::chrono::steady_clock::now() - start)
                                        .count()));
    ExpectCleanEnd(session);
}

INSTANTIATE_TEST_SUITE_P(Ways, EndTest, testing::Values(End::CloseRequest, End::Enter, End::FileExit),
                         [](const testing::TestParamInfo<End>& info) { return std::string(Name(info.param)); });

TEST(SessionTest, FullSessionUnderTheSanitizersReportsNothing)
{
    const CVelantroSession::Choice first = SecondRootChord();
    const CVelantroSession::Choice second =
        CVelantroSession::FindChord([](const CChord& chord) { return chord.GetFret(0) < 0; }, 6, 2);
    ASSERT_NE(first.pChord, nullptr);
    ASSERT_NE(second.pChord, nullptr);
    CVelantroSession session;
    ASSERT_TRUE(session.Start()) << session.GetError();
    ASSERT_TRUE(session.PressPlay());
    ASSERT_TRUE(session.Choose(first));
    session.SettledDiagram();
    ASSERT_TRUE(session.PressPlay());
    ASSERT_TRUE(session.WaitUntilIdle());
    ASSERT_TRUE(session.DragDiagram(10, 100, {{60, 110}, {110, 120}, {20, 130}}));
    ASSERT_TRUE(session.PlayFromContextMenu());
    ASSERT_TRUE(session.WaitUntilIdle());
    ASSERT_TRUE(session.OpenAbout());
    const CXDisplay::Window about = session.Display().WaitForWindow("About", session.Child().GetPid(), kPatienceMs);
    ASSERT_NE(about, 0u);
    ASSERT_TRUE(session.PressEnter(about));
    ASSERT_TRUE(session.Display().WaitForWindowGone("About", session.Child().GetPid(), kPatienceMs));
    // A chord of another root, whose muted top string keeps its voice unplayed.
    ASSERT_TRUE(session.Choose(second, first.nRoot));
    session.SettledDiagram();
    ASSERT_TRUE(session.PressPlay());
    ASSERT_TRUE(session.WaitUntilIdle());

    ASSERT_TRUE(session.Display().SendCloseRequest(session.MainWindow()));
    ASSERT_TRUE(session.WaitForExit(kPatienceMs));
    ExpectCleanEnd(session);
    EXPECT_FALSE(audio_analysis::FindOnsets(audio_analysis::ReadRecording(session.GetRecordingPath())).empty());
}

} // namespace
