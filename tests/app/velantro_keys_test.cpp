// SPDX-License-Identifier: MIT
// The keys of the main window, pressed where the focus is, as a person presses them:
// Enter presses a focused push button, picks a typed root in the root box, and is the
// OK command elsewhere; Escape ends the program from anywhere.
#include "audio_analysis.h"
#include "chord_picture.h"
#include "key_typing.h"
#include "velantro_session.h"
#include "wait_until.h"

#include "core/text_converter.h"

#include <resource.h>

#include <gtest/gtest.h>

#include <algorithm>

namespace
{

enum class Focus
{
    PlayButton,
    RootBoxWithRoot,  // holding the name of the second root, typed
    RootBoxWithOther, // holding a text that names no root
    ChordList,
    // The root box's list dropped by a click on its arrow, then:
    RootListOnSecondRoot,     // Down moves the list's highlight to the second root
    RootListTypedRoot,        // the second root's name typed while the list is shown
    RootListClickedShutTyped, // a second click on the arrow shuts it, the name is typed
    RootListEscapedTyped,     // Escape shuts it, the name is typed
};

enum class Outcome
{
    StrumHeard,  // the window stays, the chord is strummed
    RootChosen,  // the window stays, the list shows the typed root's chords
    NothingDone, // the window stays, the list is as it was, nothing sounds
    Ended,       // the program ends with status 0
};

struct KeyCase
{
    const char* pszName;
    Focus focus;
    const char* pszKeysym;
    Outcome outcome;
};

void PrintTo(const KeyCase& keyCase, std::ostream* pOut)
{
    *pOut << keyCase.pszName;
}

std::size_t OnsetCount(const CVelantroSession& session)
{
    return audio_analysis::FindOnsets(audio_analysis::ReadRecording(session.GetRecordingPath())).size();
}

int SoundingStrings(const CChord& chord)
{
    int nCount = 0;
    for (int nSlot = 0; nSlot < CChord::kStringCount; ++nSlot)
        nCount += chord.GetFret(nSlot) >= 0 ? 1 : 0;
    return nCount;
}

bool IsShown(CVelantroSession& session)
{
    const auto windows = session.Display().TopLevelWindows(session.Child().GetPid());
    return std::find(windows.begin(), windows.end(), session.MainWindow()) != windows.end();
}

class KeyTest : public testing::TestWithParam<KeyCase>
{
};

TEST_P(KeyTest, DoesWhatTheFocusAsksFor)
{
    const KeyCase& keyCase = GetParam();
    const CChordBook& book = CVelantroSession::Book();
    ASSERT_GE(book.m_roots.size(), 2u);
    // A chord of the first root, chosen first, so that a strum has something to sound.
    const CVelantroSession::Choice choice = CVelantroSession::FindChord(
        [](const CChord& chord) { return SoundingStrings(chord) == CChord::kStringCount; }, 6, 0);
    ASSERT_EQ(choice.nRoot, 0) << "the first root has no chord of six sounding strings";

    CVelantroSession session;
    ASSERT_TRUE(session.Start()) << session.GetError();
    ASSERT_TRUE(session.Choose(choice));
    session.SettledDiagram();

    CKeyTyping typing;
    const CXDisplay::Rect root = session.GetControlRect(IDC_ROOT);
    const std::string strSecondRoot = WideToUtf8(book.m_roots[1].m_strName);
    // The square button at the box's right end drops its list in a window of its own.
    const int xArrow = root.x + root.nWidth - root.nHeight / 2;
    const int yArrow = root.y + root.nHeight / 2;
    const auto replaceTyped = [&] {
        for (int i = 0; i < 8; ++i)
            if (!typing.Press("BackSpace"))
                return false;
        return typing.Type(strSecondRoot);
    };
    CXDisplay::Window rootList = 0;
    switch (keyCase.focus)
    {
    case Focus::PlayButton:
        // The click that focuses the button strums once.
        ASSERT_TRUE(session.PressPlay());
        ASSERT_TRUE(session.WaitUntilIdle());
        ASSERT_TRUE(session.WaitUntilHeard(CChord::kStringCount));
        break;
    case Focus::RootBoxWithRoot:
    case Focus::RootBoxWithOther:
        // Into the text field, left of the button that drops the list; its text is replaced.
        ASSERT_TRUE(session.ClickWindow(root.x + root.nHeight / 2, root.y + root.nHeight / 2));
        ASSERT_TRUE(session.Display().Key(session.MainWindow(), "End"));
        for (int i = 0; i < 8; ++i)
            ASSERT_TRUE(typing.Press("BackSpace"));
        ASSERT_TRUE(typing.Type(keyCase.focus == Focus::RootBoxWithRoot ? strSecondRoot : std::string("Xq")));
        break;
    case Focus::ChordList:
        break; // the click that chose the chord focused the list
    case Focus::RootListOnSecondRoot:
    case Focus::RootListTypedRoot:
    case Focus::RootListClickedShutTyped:
    case Focus::RootListEscapedTyped:
        rootList = session.ClickForPopup(xArrow, yArrow, 1);
        ASSERT_NE(rootList, 0u) << "the root box's list did not open";
        break;
    }
    // Keys go to whatever holds the keyboard now, the dropped list's grab included.
    switch (keyCase.focus)
    {
    case Focus::RootListOnSecondRoot:
        ASSERT_TRUE(typing.Press("Down"));
        break;
    case Focus::RootListTypedRoot:
        ASSERT_TRUE(typing.Type(strSecondRoot));
        break;
    case Focus::RootListClickedShutTyped:
        ASSERT_TRUE(session.ClickWindow(xArrow, yArrow));
        ASSERT_TRUE(session.WaitUntilPopupGone(rootList)) << "a second click left the list shown";
        ASSERT_TRUE(replaceTyped());
        break;
    case Focus::RootListEscapedTyped:
        ASSERT_TRUE(typing.Press("Escape"));
        ASSERT_TRUE(session.WaitUntilPopupGone(rootList)) << "Escape left the list shown";
        ASSERT_TRUE(session.Child().IsRunning()) << "Escape in the dropped list ended the program";
        ASSERT_TRUE(replaceTyped());
        break;
    default:
        break;
    }
    ASSERT_TRUE(session.WaitUntilIdle());
    const std::size_t nOnsetsBefore = OnsetCount(session);

    // While the list is shown it holds the keyboard: the key goes where the grab sends it.
    if (rootList && keyCase.focus != Focus::RootListClickedShutTyped && keyCase.focus != Focus::RootListEscapedTyped)
        ASSERT_TRUE(typing.Press(keyCase.pszKeysym));
    else
        ASSERT_TRUE(session.Display().Key(session.MainWindow(), keyCase.pszKeysym));

    if (keyCase.outcome == Outcome::Ended)
    {
        ASSERT_TRUE(session.WaitForExit(kPatienceMs)) << "still running";
        EXPECT_EQ(session.Child().GetExitCode(), 0) << session.GetStderr();
        EXPECT_EQ(session.SanitizerReports(), "");
        return;
    }
    ASSERT_TRUE(session.WaitUntilIdle()) << (session.Child().IsRunning() ? "the window does not settle" : "the program ended")
                                         << "; stderr:\n" << session.GetStderr();
    if (keyCase.outcome == Outcome::StrumHeard)
    {
        EXPECT_TRUE(session.WaitUntilHeard(nOnsetsBefore + CChord::kStringCount))
            << "no strum after the key: " << OnsetCount(session) << " onsets, " << nOnsetsBefore << " before";
    }
    // Whatever the key did is over once the window has settled; the program must still be there.
    EXPECT_GT(session.SettledWindow().m_nWidth, 0) << "the window went; stderr:\n" << session.GetStderr();
    EXPECT_TRUE(session.Child().IsRunning()) << "the program ended; stderr:\n" << session.GetStderr();
    ASSERT_TRUE(IsShown(session));
    if (keyCase.outcome != Outcome::StrumHeard)
    {
        EXPECT_EQ(OnsetCount(session), nOnsetsBefore) << "something sounded";
        // The list shows the typed root's chords, or still the first root's.
        const int nRoot = keyCase.outcome == Outcome::RootChosen ? 1 : 0;
        const CChord& expected = book.m_roots[nRoot].m_chords[choice.nIndex];
        ASSERT_TRUE(session.ChooseChord(choice.nIndex));
        const CScreenImage diagram = session.SettledDiagram();
        const auto diffs = chord_picture::Differences(diagram, expected, 0);
        EXPECT_TRUE(diffs.empty()) << "not chord " << choice.nIndex << " of root " << nRoot << ":\n"
                                   << chord_picture::Join(diffs);
    }

    ASSERT_TRUE(session.Display().SendCloseRequest(session.MainWindow()));
    ASSERT_TRUE(session.WaitForExit(kPatienceMs));
    EXPECT_EQ(session.Child().GetExitCode(), 0) << session.GetStderr();
    EXPECT_EQ(session.SanitizerReports(), "");
}

const KeyCase kKeyCases[] = {
    {"EnterOnPlayStrums", Focus::PlayButton, "Return", Outcome::StrumHeard},
    {"KeypadEnterOnPlayStrums", Focus::PlayButton, "KP_Enter", Outcome::StrumHeard},
    {"EnterInRootBoxChoosesTypedRoot", Focus::RootBoxWithRoot, "Return", Outcome::RootChosen},
    {"EnterInRootBoxWithOtherTextDoesNothing", Focus::RootBoxWithOther, "Return", Outcome::NothingDone},
    {"EnterInChordListIsOk", Focus::ChordList, "Return", Outcome::Ended},
    {"EscapeOnPlayEnds", Focus::PlayButton, "Escape", Outcome::Ended},
    {"EscapeInRootBoxEnds", Focus::RootBoxWithRoot, "Escape", Outcome::Ended},
    {"EscapeInChordListEnds", Focus::ChordList, "Escape", Outcome::Ended},
    {"EnterInDroppedRootListChoosesHighlightedRoot", Focus::RootListOnSecondRoot, "Return", Outcome::RootChosen},
    {"EnterAfterTypingInDroppedRootListStays", Focus::RootListTypedRoot, "Return", Outcome::RootChosen},
    {"EnterAfterRootListClickedShutChoosesTypedRoot", Focus::RootListClickedShutTyped, "Return", Outcome::RootChosen},
    {"EnterAfterRootListEscapedChoosesTypedRoot", Focus::RootListEscapedTyped, "Return", Outcome::RootChosen},
};

INSTANTIATE_TEST_SUITE_P(Keys, KeyTest, testing::ValuesIn(kKeyCases),
                         [](const testing::TestParamInfo<KeyCase>& info) { return std::string(info.param.pszName); });

} // namespace
