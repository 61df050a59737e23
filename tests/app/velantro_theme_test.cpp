// SPDX-License-Identifier: MIT
// The window under a dark GTK theme: the controls and the dialog around them follow the
// theme; the diagram keeps its own white paper.
#include "chord_picture.h"
#include "velantro_session.h"

#include <resource.h>

#include <gtest/gtest.h>

namespace
{

// The share of the dark pixels in the controls' surroundings on the diagram's 240 x 320
// area: a ring a few pixels wide around each control, the controls themselves left out.
// Today's light theme shows the diagram's white paper there.
double DarkShareAroundTheControls(const CVelantroSession& session, const CScreenImage& window)
{
    constexpr int kRing = 3;
    const CVelantroSession::Layout& layout = session.GetLayout();
    const CXDisplay::Rect area = {layout.client.x, layout.client.y, 240 * session.GetScale(), 320 * session.GetScale()};
    const auto inside = [](const CXDisplay::Rect& rect, int x, int y, int nGrow) {
        return x >= rect.x - nGrow && x < rect.x + rect.nWidth + nGrow && y >= rect.y - nGrow &&
               y < rect.y + rect.nHeight + nGrow;
    };
    int nDark = 0, nAll = 0;
    for (int y = area.y; y < area.y + area.nHeight; ++y)
        for (int x = area.x; x < area.x + area.nWidth; ++x)
        {
            bool bOnControl = false, bNearControl = false;
            for (const int nControl : {IDC_ROOT, IDC_CHORDS, IDC_PLAY})
            {
                const CXDisplay::Rect rect = session.GetControlRect(nControl);
                bOnControl = bOnControl || inside(rect, x, y, 0);
                bNearControl = bNearControl || inside(rect, x, y, kRing);
            }
            if (bOnControl || !bNearControl)
                continue;
            ++nAll;
            nDark += window.IsDark(x, y) ? 1 : 0;
        }
    return nAll ? static_cast<double>(nDark) / nAll : 0.0;
}

// The list's inside, a little in from its frame.
double DarkShareOfTheList(const CVelantroSession& session, const CScreenImage& window)
{
    const CXDisplay::Rect rect = session.GetControlRect(IDC_CHORDS);
    int nDark = 0, nAll = 0;
    for (int y = rect.y + 4; y < rect.y + rect.nHeight - 4; ++y)
        for (int x = rect.x + 4; x < rect.x + rect.nWidth - 4; ++x)
        {
            ++nAll;
            nDark += window.IsDark(x, y) ? 1 : 0;
        }
    return nAll ? static_cast<double>(nDark) / nAll : 0.0;
}

struct ThemeCase
{
    const char* pszName;
    const char* pszTheme; // nullptr: the default theme
    bool bDark;
};

void PrintTo(const ThemeCase& themeCase, std::ostream* pOut)
{
    *pOut << themeCase.pszName;
}

class ThemeTest : public testing::TestWithParam<ThemeCase>
{
};

TEST_P(ThemeTest, ControlsFollowTheThemeAndTheDiagramStaysWhite)
{
    const ThemeCase& themeCase = GetParam();
    const CVelantroSession::Choice choice = CVelantroSession::FindChord([](const CChord&) { return true; });
    ASSERT_NE(choice.pChord, nullptr);
    CVelantroSession session;
    CChildProcess::Environment environment;
    if (themeCase.pszTheme)
        environment["GTK_THEME"] = themeCase.pszTheme;
    ASSERT_TRUE(session.Start(environment)) << session.GetError();

    const CScreenImage atStart = session.CaptureWindow();
    CVelantroSession::SaveShot(atStart, std::string("theme_") + themeCase.pszName);
    EXPECT_TRUE(chord_picture::IsBlank(session.DiagramOf(atStart))) << "the diagram's paper is not white";
    const double dAround = DarkShareAroundTheControls(session, atStart);
    const double dList = DarkShareOfTheList(session, atStart);
    if (themeCase.bDark)
    {
        EXPECT_GT(dAround, 0.9) << "white paper behind the controls: " << dAround;
        EXPECT_GT(dList, 0.5) << "the list is not dark";
    }
    else
    {
        EXPECT_LT(dAround, 0.1) << "no paper behind the controls: " << dAround;
        EXPECT_LT(dList, 0.5) << "the list is dark";
    }

    // A chord drawn on its paper, as under any theme.
    ASSERT_TRUE(session.Choose(choice));
    const CScreenImage diagram = session.SettledDiagram();
    const auto diffs = chord_picture::Differences(diagram, *choice.pChord, 0);
    EXPECT_TRUE(diffs.empty()) << chord_picture::Join(diffs);
    CVelantroSession::SaveShot(session.CaptureWindow(), std::string("theme_chord_") + themeCase.pszName);

    ASSERT_TRUE(session.Display().SendCloseRequest(session.MainWindow()));
    ASSERT_TRUE(session.WaitForExit(kPatienceMs));
    EXPECT_EQ(session.Child().GetExitCode(), 0) << session.GetStderr();
    EXPECT_EQ(session.SanitizerReports(), "");
}

const ThemeCase kThemeCases[] = {
    {"Default", nullptr, false},
    {"AdwaitaDark", "Adwaita:dark", true},
};

INSTANTIATE_TEST_SUITE_P(Themes, ThemeTest, testing::ValuesIn(kThemeCases),
                         [](const testing::TestParamInfo<ThemeCase>& info) { return std::string(info.param.pszName); });

} // namespace
