// SPDX-License-Identifier: MIT
#include <resource.h>
#include <velantro_dlg.h>
#include <velantro_resources.h>
#include <velantro_version.h>

#include "toolkit_test_support.h"

#include <chord.h>
#include <chord_diagram.h>
#include <diagram_geometry.h>
#include <chord_library.h>
#include "core/executable_path.h"
#include <message_recorder.h>
#include "windows/win_app.h"

#include <gtest/gtest.h>

#include <wx/combobox.h>
#include <wx/listbox.h>
#include <wx/stattext.h>
#include <wx/toplevel.h>

#include <atomic>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <system_error>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace
{

const char kLibrary[] = "C;C;0;-1,3,2,0,1,0\n"
                        "C;C7;0;-1,3,2,3,1,0\n"
                        "G;G;0;3,2,0,0,0,3\n"
                        "G;G (3fr);3;1,3,3,2,1,1\n"
                        "Am;Am;0;-1,0,2,2,1,0\n";

// The main dialog with its state open to the tests.
class CTestDlg : public CVelantroDlg
{
public:
    CChordLibrary* Library() const { return m_pLibrary; }
    CChordDiagram* Diagram() const { return m_pDiagram; }
    const CChord* CurrentChord() const { return m_pCurrentChord; }
    CStringVoice* Voice(int nSlot) const { return m_voices[nSlot].get(); }
    double Frequency(int nSlot) const { return m_stringFreq[nSlot]; }
    bool AnyVoice() const
    {
        for (const auto& pVoice : m_voices)
            if (pVoice)
                return true;
        return false;
    }
    wxComboBox* Roots() const { return static_cast<wxComboBox*>(m_cbRoot.GetSafeHwnd()); }
    wxListBox* Chords() const { return static_cast<wxListBox*>(m_lbChords.GetSafeHwnd()); }
    int Top() const { return GetClientOrigin().y; }

    // Each returns once what it started has ended, a strum included: the strum's later
    // strings come from a timer.
    void Command(int nCommand)
    {
        wxCommandEvent event(wxEVT_MENU, WxIdFromCommand(nCommand));
        GetSafeHwnd()->GetEventHandler()->ProcessEvent(event);
        FinishStrum();
    }
    void Notify(wxEventType type, int nControl)
    {
        wxCommandEvent event(type, WxIdFromCommand(nControl));
        event.SetEventObject(GetDlgItem(nControl));
        GetDlgItem(nControl)->GetEventHandler()->ProcessEvent(event);
        FinishStrum();
    }
    void FinishStrum()
    {
        EXPECT_TRUE(PumpUntil([this] { return !m_pStrum; }, kPatienceMs)) << "the strum does not end";
    }
    void ChooseChord(int nIndex)
    {
        Chords()->SetSelection(nIndex);
        Notify(wxEVT_LISTBOX, IDC_CHORDS);
    }
    void ChooseRoot(int nIndex)
    {
        Roots()->SetSelection(nIndex);
        Notify(wxEVT_COMBOBOX, IDC_ROOT);
    }
    void Mouse(wxEventType type, int x, int y, bool bLeftDown)
    {
        wxMouseEvent event(type);
        event.SetPosition(wxPoint(x, y + Top()));
        event.SetLeftDown(bLeftDown);
        GetSafeHwnd()->GetEventHandler()->ProcessEvent(event);
    }
    wxImage Diagram240x320()
    {
        return GrabClient(GetSafeHwnd()).GetSubImage(wxRect(0, Top(), 240, 320));
    }
};

std::vector<std::wstring> Items(const wxItemContainerImmutable* pList)
{
    std::vector<std::wstring> items;
    for (unsigned i = 0; i < pList->GetCount(); ++i)
        items.push_back(pList->GetString(i).ToStdWstring());
    return items;
}

// Points of the diagram rectangle that no control covers.
const wxPoint kFreePoints[] = {{5, 5}, {39, 100}, {60, 60}, {100, 200}, {5, 240}, {150, 300}};

testing::AssertionResult IsWhiteAtFreePoints(const wxImage& image)
{
    for (const wxPoint& pt : kFreePoints)
        if (!IsWhite(image, pt.x, pt.y))
            return testing::AssertionFailure()
                   << "(" << pt.x << ", " << pt.y << ") is " << int(image.GetRed(pt.x, pt.y))
                   << "," << int(image.GetGreen(pt.x, pt.y)) << "," << int(image.GetBlue(pt.x, pt.y));
    return testing::AssertionSuccess();
}

bool HasRed(const wxImage& image)
{
    for (int y = 0; y < image.GetHeight(); ++y)
        for (int x = 0; x < image.GetWidth(); ++x)
            if (IsReddish(RgbAt(image, x, y)))
                return true;
    return false;
}

// The strings that play() lights on the screen, one at a time, in the order they came:
// the screen is read on a display connection of its own while play() strums on this
// thread. Read below the fifth fret, where no dot covers a string.
std::vector<int> StrumOrder(wxWindow* pDlg, int nTop, const std::function<void()>& play)
{
    const wxPoint origin = pDlg->ClientToScreen(wxPoint(0, nTop));
    std::atomic<bool> bWatching = false, bDone = false;
    std::vector<int> order;
    std::thread watcher([&] {
        CXDisplay screen;
        bWatching = screen.Open();
        while (bWatching && !bDone)
        {
            // One row of the band, just above the last fret line.
            const CScreenImage row =
                screen.Capture({origin.x, origin.y + FretLineY(CChord::kFretRowCount) - 5, kDiagramWidth, 1});
            int nLit = -1, nCount = 0;
            for (int nSlot = 0; nSlot < CChord::kStringCount; ++nSlot)
                if (row.IsRed(StringX(nSlot), 0))
                {
                    nLit = nSlot;
                    ++nCount;
                }
            if (nCount == 1 && (order.empty() || order.back() != nLit))
                order.push_back(nLit);
        }
    });
    WaitUntil([&] { return bWatching.load(); }, 2000);
    play();
    bDone = true;
    watcher.join();
    return order;
}

class VelantroDlgTest : public testing::Test
{
protected:
    void SetUp() override
    {
        m_libraryPath = std::filesystem::path(GetExecutablePath()).parent_path() / "velantro.txt";
        WriteLibrary(kLibrary);
    }
    void TearDown() override
    {
        SetResourceTable(nullptr);
        std::filesystem::remove(m_libraryPath);
    }
    void WriteLibrary(const char* pszText)
    {
        std::ofstream(m_libraryPath, std::ios::binary) << pszText;
    }
    int Run(std::vector<std::function<void()>> steps)
    {
        steps.insert(steps.begin(), [this] { WaitUntilShown(m_dlg.GetSafeHwnd()); });
        RunInModalLoop(std::move(steps));
        return m_dlg.DoModal();
    }

    // Before the dialog: its constructor loads the icon.
    struct ResourcesInstalled
    {
        ResourcesInstalled() { SetResourceTable(GetVelantroResources()); }
    };

    std::filesystem::path m_libraryPath;
    CMessageRecorder m_messages;
    ResourcesInstalled m_resources;
    CWinApp m_app;
    CTestDlg m_dlg;
};

TEST_F(VelantroDlgTest, StartsWithRootsInLibraryOrderFirstSelectedAndAWhiteDiagram)
{
    Run({[&] {
        EXPECT_EQ(m_dlg.GetSafeHwnd()->GetLabel(), "Velantro " VELANTRO_VERSION);
        const wxIconBundle icons = static_cast<wxTopLevelWindow*>(m_dlg.GetSafeHwnd())->GetIcons();
        EXPECT_EQ(icons.GetIconOfExactSize(wxSize(32, 32)).GetWidth(), 32);
        EXPECT_EQ(icons.GetIconOfExactSize(wxSize(16, 16)).GetWidth(), 16);
        // The command bar's menu buttons, as the menu bar definition lists them.
        wxWindow* pFile = m_dlg.GetSafeHwnd()->FindWindow(WxIdFromCommand(ID_FILE_BUTTON));
        wxWindow* pHelp = m_dlg.GetSafeHwnd()->FindWindow(WxIdFromCommand(ID_HELP_BUTTON));
        ASSERT_NE(pFile, nullptr);
        ASSERT_NE(pHelp, nullptr);
        EXPECT_EQ(pFile->GetLabel(), "File");
        EXPECT_EQ(pHelp->GetLabel(), "Help");
        EXPECT_LT(pFile->GetPosition().x, pHelp->GetPosition().x);
        EXPECT_EQ(Items(m_dlg.Roots()), (std::vector<std::wstring>{L"C", L"G", L"Am"}));
        EXPECT_EQ(m_dlg.Roots()->GetSelection(), 0);
        EXPECT_EQ(Items(m_dlg.Chords()), (std::vector<std::wstring>{L"C", L"C7"}));
        EXPECT_EQ(m_dlg.Chords()->GetSelection(), wxNOT_FOUND);
        EXPECT_NE(m_dlg.Library(), nullptr);
        EXPECT_NE(m_dlg.Diagram(), nullptr);
        EXPECT_EQ(m_dlg.CurrentChord(), nullptr);
        EXPECT_FALSE(m_dlg.AnyVoice());
        EXPECT_GT(m_dlg.Top(), 0);
        EXPECT_TRUE(IsWhiteAtFreePoints(m_dlg.Diagram240x320()));
        EXPECT_TRUE(m_messages.Texts().empty());
        m_dlg.EndDialog(IDOK);
    }});
}

TEST_F(VelantroDlgTest, ChoosingTheNthChordDrawsAndVoicesIt)
{
    Run({[&] {
        m_dlg.ChooseChord(1);
        ASSERT_NE(m_dlg.CurrentChord(), nullptr);
        EXPECT_EQ(m_dlg.CurrentChord(), m_dlg.Library()->GetChord(L"C", 1));
        EXPECT_EQ(m_dlg.CurrentChord()->GetName(), L"C7");
        EXPECT_EQ(m_dlg.Voice(5), nullptr); // muted
        for (int nSlot = 0; nSlot < 5; ++nSlot)
        {
            EXPECT_NE(m_dlg.Voice(nSlot), nullptr) << nSlot;
            EXPECT_GT(m_dlg.Frequency(nSlot), 0.0) << nSlot;
        }
        const wxImage diagram = m_dlg.Diagram240x320();
        EXPECT_FALSE(IsWhite(diagram, 39, 100)); // slot 4's string
        EXPECT_FALSE(HasRed(diagram));
        m_dlg.EndDialog(IDOK);
    }});
}

TEST_F(VelantroDlgTest, AnotherRootRefillsTheListAndKeepsTheChord)
{
    Run({[&] {
        m_dlg.ChooseChord(0);
        const CChord* pChord = m_dlg.CurrentChord();
        CStringVoice* pVoice = m_dlg.Voice(0);
        m_dlg.ChooseRoot(1);
        EXPECT_EQ(Items(m_dlg.Chords()), (std::vector<std::wstring>{L"G", L"G (3fr)"}));
        EXPECT_EQ(m_dlg.Chords()->GetSelection(), wxNOT_FOUND);
        EXPECT_EQ(m_dlg.CurrentChord(), pChord);
        EXPECT_EQ(m_dlg.Voice(0), pVoice);
        // Still plays the previous chord: C, whose slot 5 is muted.
        EXPECT_EQ(StrumOrder(m_dlg.GetSafeHwnd(), m_dlg.Top(), [&] { m_dlg.Command(ID_PLAY_CHORD); }),
                  (std::vector<int>{4, 3, 2, 1, 0}));
        m_dlg.ChooseChord(1);
        EXPECT_EQ(m_dlg.CurrentChord(), m_dlg.Library()->GetChord(L"G", 1));
        EXPECT_NE(m_dlg.Voice(5), nullptr); // fretted in this one
        m_dlg.EndDialog(IDOK);
    }});
}

TEST_F(VelantroDlgTest, ARootTheLibraryDoesNotKnowChoosesNothing)
{
    Run({[&] {
        m_dlg.Roots()->SetValue("Zz"); // typed into the editable box: no selection
        m_dlg.Chords()->Append("ghost");
        m_dlg.ChooseChord(m_dlg.Chords()->GetCount() - 1);
        EXPECT_EQ(m_dlg.CurrentChord(), nullptr);
        EXPECT_FALSE(m_dlg.AnyVoice());
        m_dlg.Notify(wxEVT_COMBOBOX, IDC_ROOT); // no selection: ignored
        EXPECT_EQ(m_dlg.Chords()->GetCount(), 3u);
        m_dlg.EndDialog(IDOK);
    }});
}

// The root box is editable: what is typed there does not change whose chords the list
// shows, so a click on the list takes that root's chord, also beside a root named "".
TEST_F(VelantroDlgTest, TypingIntoTheRootBoxKeepsTheListsRoot)
{
    WriteLibrary("C;C;0;-1,3,2,0,1,0\n"
                 "C;C7;0;-1,3,2,3,1,0\n"
                 ";E;0;0,2,2,1,0,0\n"
                 ";E7;0;0,2,0,1,0,0\n");
    Run({[&] {
        ASSERT_EQ(Items(m_dlg.Roots()), (std::vector<std::wstring>{L"C", L""}));
        for (const char* pszTyped : {"zz", "", "C7"})
        {
            m_dlg.Roots()->SetValue(pszTyped);
            EXPECT_EQ(m_dlg.Roots()->GetValue(), pszTyped);
            m_dlg.ChooseChord(1);
            EXPECT_EQ(m_dlg.CurrentChord(), m_dlg.Library()->GetChord(L"C", 1)) << "typed \"" << pszTyped << "\"";
        }
        m_dlg.ChooseRoot(1);
        EXPECT_EQ(Items(m_dlg.Chords()), (std::vector<std::wstring>{L"E", L"E7"}));
        m_dlg.Roots()->SetValue("C");
        m_dlg.ChooseChord(0);
        EXPECT_EQ(m_dlg.CurrentChord(), m_dlg.Library()->GetChord(L"", 0));
        m_dlg.EndDialog(IDOK);
    }});
}

TEST_F(VelantroDlgTest, PlayBeforeAnyChoicePlaysNothingAndDrawsTheBareBoard)
{
    Run({[&] {
        m_dlg.Notify(wxEVT_BUTTON, IDC_PLAY);
        EXPECT_FALSE(m_dlg.AnyVoice());
        const wxImage diagram = m_dlg.Diagram240x320();
        EXPECT_FALSE(IsWhite(diagram, 39, 100));
        EXPECT_FALSE(HasRed(diagram));
        m_dlg.EndDialog(IDOK);
    }});
}

TEST_F(VelantroDlgTest, StrumLightsEachStringLowestFirstAndEndsWithNoneLit)
{
    Run({[&] {
        m_dlg.ChooseRoot(1);
        m_dlg.ChooseChord(0); // G: all six sound
        EXPECT_EQ(StrumOrder(m_dlg.GetSafeHwnd(), m_dlg.Top(), [&] { m_dlg.Notify(wxEVT_BUTTON, IDC_PLAY); }),
                  (std::vector<int>{5, 4, 3, 2, 1, 0}));
        EXPECT_FALSE(HasRed(m_dlg.Diagram240x320()));
        m_dlg.Command(ID_PLAY_CHORD);
        EXPECT_FALSE(HasRed(m_dlg.Diagram240x320()));
        m_dlg.EndDialog(IDOK);
    }});
}

TEST_F(VelantroDlgTest, DragsMoveTheStylusPointOnlyWhileTheButtonIsDown)
{
    Run({[&] {
        m_dlg.ChooseChord(0);
        m_dlg.Mouse(wxEVT_LEFT_DOWN, 10, 100, true);
        m_dlg.Mouse(wxEVT_MOTION, 100, 100, true);
        EXPECT_EQ(m_dlg.Diagram()->StrokeTo(100, 100), 0u); // the move reached x 100
        m_dlg.Mouse(wxEVT_MOTION, 10, 100, false);         // no button: ignored
        EXPECT_EQ(m_dlg.Diagram()->StrokeTo(100, 100), 0u);
        m_dlg.Mouse(wxEVT_LEFT_UP, 100, 100, false);
        m_dlg.Mouse(wxEVT_MOTION, 10, 100, true); // after up: ignored
        EXPECT_EQ(m_dlg.Diagram()->StrokeTo(100, 100), 0u);
        m_dlg.Mouse(wxEVT_LEFT_DOWN, 100, 100, true);
        m_dlg.Mouse(wxEVT_MOTION, 10, 100, true);
        EXPECT_EQ(m_dlg.Diagram()->StrokeTo(100, 100), 0x3Fu);
        EXPECT_FALSE(HasRed(m_dlg.Diagram240x320()));
        m_dlg.EndDialog(IDOK);
    }});
}

TEST_F(VelantroDlgTest, MissingLibraryReportsOnceAndLeavesBothSelectorsEmpty)
{
    std::filesystem::remove(m_libraryPath);
    Run({[&] {
        ASSERT_EQ(m_messages.Texts().size(), 1u);
        EXPECT_EQ(m_messages.Texts()[0].rfind(L"Could not open source file: ", 0), 0u) << m_messages.Texts()[0];
        EXPECT_EQ(m_dlg.Roots()->GetCount(), 0u);
        EXPECT_EQ(m_dlg.Chords()->GetCount(), 0u);
        EXPECT_TRUE(IsWhiteAtFreePoints(m_dlg.Diagram240x320()));
        m_dlg.Notify(wxEVT_BUTTON, IDC_PLAY);
        m_dlg.Notify(wxEVT_LISTBOX, IDC_CHORDS);
        m_dlg.Notify(wxEVT_COMBOBOX, IDC_ROOT);
        EXPECT_EQ(m_dlg.CurrentChord(), nullptr);
        EXPECT_FALSE(m_dlg.AnyVoice());
        m_dlg.EndDialog(IDOK);
    }});
    EXPECT_EQ(m_messages.Texts().size(), 1u);
}

// The chord book's problems, each in the message boxes the window shows for it, in
// order, while it starts.
struct SBookCase
{
    const char* pTitle;
    // Puts the book (or what stands in for it) at the path beside the executable.
    std::function<bool(const std::filesystem::path& path)> make;
    // The boxes, given the path as the user reads it.
    std::function<std::vector<std::wstring>(const std::wstring& strPath)> boxes;
};

void PrintTo(const SBookCase& c, std::ostream* pStream)
{
    *pStream << c.pTitle;
}

class BookBoxesTest : public VelantroDlgTest, public testing::WithParamInterface<SBookCase>
{
};

TEST_P(BookBoxesTest, AreShownOnceEachInOrder)
{
    std::filesystem::remove(m_libraryPath);
    ASSERT_TRUE(GetParam().make(m_libraryPath));
    Run({[&] { m_dlg.EndDialog(IDOK); }});
    std::error_code error;
    std::filesystem::remove(m_libraryPath, error);
    EXPECT_EQ(m_messages.Texts(), GetParam().boxes(m_libraryPath.wstring()));
}

// ASCII text as wide text.
std::wstring Widen(const std::string& strText)
{
    return std::wstring(strText.begin(), strText.end());
}

std::string ChordLine(const std::string& strRoot, const std::string& strName)
{
    return strRoot + ";" + strName + ";0;-1,0,2,2,1,0\n";
}

// A maker of a book of these bytes.
std::function<bool(const std::filesystem::path&)> Book(std::string strBytes)
{
    return [strBytes](const std::filesystem::path& path)
    { return static_cast<bool>(std::ofstream(path, std::ios::binary) << strBytes); };
}

std::function<std::vector<std::wstring>(const std::wstring&)> Boxes(std::vector<std::wstring> texts)
{
    return [texts](const std::wstring&) { return texts; };
}

// One box: the text, then the path in brackets.
std::function<std::vector<std::wstring>(const std::wstring&)> BoxWithPath(std::string strText)
{
    return [strText](const std::wstring& strPath) { return std::vector<std::wstring>{Widen(strText) + L" (" + strPath + L")"}; };
}

std::string RefusedLines(int nRefused)
{
    std::string strBytes;
    for (int i = 0; i < CChordLibrary::MAX_CHORDS_PER_ROOT + nRefused; ++i)
        strBytes += ChordLine("A", std::to_string(i));
    return strBytes + ChordLine("B", "B1");
}

std::string TwentyRootsThenThreeMore()
{
    std::string strBytes;
    for (int r = 0; r < CChordLibrary::MAX_ROOTS; ++r)
        strBytes += ChordLine("R" + std::to_string(r), "first");
    return strBytes + ChordLine("R20", "new root") + ChordLine("R0", "held root") + ChordLine("R21", "another");
}

std::string OpenFailure(int nError)
{
    return "Could not open source file: " + std::generic_category().message(nError);
}

INSTANTIATE_TEST_SUITE_P(
    Books, BookBoxesTest,
    testing::Values(
        SBookCase{"MissingFile", [](const std::filesystem::path&) { return true; }, BoxWithPath(OpenFailure(ENOENT))},
        SBookCase{"Directory", [](const std::filesystem::path& path) { return std::filesystem::create_directory(path); },
                  BoxWithPath(OpenFailure(EISDIR))},
        SBookCase{"NamedPipe", [](const std::filesystem::path& path) { return mkfifo(path.c_str(), 0600) == 0; },
                  BoxWithPath("Could not open source file: not a regular file but a named pipe")},
        SBookCase{"LinkToDevZero",
                  [](const std::filesystem::path& path) { return symlink("/dev/zero", path.c_str()) == 0; },
                  BoxWithPath("Could not open source file: not a regular file but a character device")},
        SBookCase{"LinkToDevUrandom",
                  [](const std::filesystem::path& path) { return symlink("/dev/urandom", path.c_str()) == 0; },
                  BoxWithPath("Could not open source file: not a regular file but a character device")},
        SBookCase{"TwentyRootLimit", Book(TwentyRootsThenThreeMore()),
                  Boxes({L"addchordType failure!", L"addchordType failure! (2 more lines were refused)"})},
        SBookCase{"ChordLimitPerRoot", Book(RefusedLines(1)), Boxes({L"addchordType failure!"})},
        SBookCase{"TwoRefused", Book(RefusedLines(2)),
                  Boxes({L"addchordType failure!", L"addchordType failure! (1 more line was refused)"})},
        SBookCase{"RefusalFlood", Book(RefusedLines(2500)),
                  Boxes({L"addchordType failure!", L"addchordType failure! (2,499 more lines were refused)"})},
        SBookCase{"OnlyLineWithoutLineFeed", Book("A;A1;0;0"),
                  BoxWithPath("No chord lines in source file: no line feed found")},
        SBookCase{"CarriageReturnsOnly", Book("A;A1;0;0\rA;A2;0;0\r"),
                  BoxWithPath("No chord lines in source file: no line feed found, only carriage returns")},
        SBookCase{"LeadingLineFeed", Book("\nA;A1;0;0\n"),
                  BoxWithPath("No chord lines in source file: an empty line ends the reading before any chord line")},
        SBookCase{"CommentsThenUnendedLine", Book("# book\nA;A1;0;0"),
                  BoxWithPath("No chord lines in source file: the last line has no line feed after it")},
        SBookCase{"OnlyCommentsAndBlankLines", Book("# book\r\n\r\n x\r\n"),
                  BoxWithPath("No chord lines in source file: only comments and blank lines")},
        SBookCase{"ByteOrderMarkOnly", Book("\xEF\xBB\xBF"),
                  BoxWithPath("No chord lines in source file: no line feed found")},
        SBookCase{"Utf16WithoutLineFeed", Book(std::string("\xFF\xFE" "A\0;\0\r\0", 8)),
                  BoxWithPath("No chord lines in source file: read as UTF-16, no line feed found, only carriage returns")},
        SBookCase{"Utf16WithoutByteOrderMark", Book(std::string("A\0;\0\n\0", 6)),
                  BoxWithPath("No chord lines in source file: no line feed found, zero bytes cut the text")},
        SBookCase{"EmptyFile", Book(""), Boxes({})},
        SBookCase{"CleanBook", Book(kLibrary), Boxes({})}),
    [](const testing::TestParamInfo<SBookCase>& info) { return std::string(info.param.pTitle); });

TEST_F(VelantroDlgTest, CloseReleasesEverythingBeforeTheRunEnds)
{
    const int nResult = Run({
        [&] { m_dlg.ChooseChord(0); },
        [&] { m_dlg.GetSafeHwnd()->Close(); },
    });
    EXPECT_EQ(nResult, IDCANCEL);
    EXPECT_EQ(m_dlg.Library(), nullptr);
    EXPECT_EQ(m_dlg.Diagram(), nullptr);
    EXPECT_FALSE(m_dlg.AnyVoice());
}

TEST_F(VelantroDlgTest, OkAndExitEndWithoutTheCloseTeardown)
{
    const int nOk = Run({
        [&] { m_dlg.ChooseChord(0); },
        [&] {
            // Enter in the root box, where the focus starts, looks the typed root up:
            // Enter is the OK command from the chord list.
            m_dlg.Chords()->SetFocus();
            PressEnter(m_dlg.GetSafeHwnd());
        },
    });
    EXPECT_EQ(nOk, IDOK);
    EXPECT_NE(m_dlg.Library(), nullptr); // released by the dialog's destructor
    EXPECT_TRUE(m_dlg.AnyVoice());

    CTestDlg other;
    RunInModalLoop({[&] { other.ChooseChord(1); }, [&] { other.Command(ID_FILE_EXIT); }});
    EXPECT_EQ(other.DoModal(), 0);
    EXPECT_NE(other.Library(), nullptr);
}

TEST_F(VelantroDlgTest, AboutBoxShowsItsTextsAndLeavesTheStateUnchanged)
{
    std::vector<std::wstring> texts;
    const CChord* pChord = nullptr;
    CStringVoice* pVoice = nullptr;
    Run({
        [&] {
            m_dlg.ChooseRoot(1);
            m_dlg.ChooseChord(1);
            pChord = m_dlg.CurrentChord();
            pVoice = m_dlg.Voice(0);
            // Runs inside the About box's own modal loop.
            wxTheApp->CallAfter([&] {
                wxWindow* pAbout = nullptr;
                for (wxWindow* pTop : wxTopLevelWindows)
                    if (pTop->GetLabel() == "About" && pTop->IsShown())
                        pAbout = pTop;
                ASSERT_NE(pAbout, nullptr);
                for (wxWindow* pChild : pAbout->GetChildren())
                    if (dynamic_cast<wxStaticText*>(pChild))
                        texts.push_back(pChild->GetLabel().ToStdWstring());
                wxWindow* pOk = pAbout->FindWindow(IDOK);
                ASSERT_NE(pOk, nullptr);
                wxCommandEvent click(wxEVT_BUTTON, IDOK);
                click.SetEventObject(pOk);
                pOk->GetEventHandler()->ProcessEvent(click);
            });
            m_dlg.Command(ID_HELP_ABOUT);
        },
        [&] {
            EXPECT_EQ(m_dlg.Roots()->GetSelection(), 1);
            EXPECT_EQ(m_dlg.Chords()->GetSelection(), 1);
            EXPECT_EQ(m_dlg.CurrentChord(), pChord);
            EXPECT_EQ(m_dlg.Voice(0), pVoice);
            m_dlg.EndDialog(IDOK);
        },
    });
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0].rfind(L"Velantro " VELANTRO_VERSION L"\n", 0), 0u);
    EXPECT_NE(texts[0].find(L"the Velantro authors"), std::wstring::npos);
    EXPECT_NE(texts[0].find(L"README"), std::wstring::npos);
    EXPECT_EQ(texts[1], L"last update: 2005/03/16");
}

// Each button of a menu bar definition: image, command, state, style, label string, 0,
// popup index.
constexpr std::size_t kWordsPerButton = 7;

// The command bar builds its buttons from these definitions and quietly leaves out one
// whose menu, label or popup does not exist.
TEST(VelantroResourcesTest, MenuBarDefinitionsNameMenusStringsAndPopupsThatExist)
{
    SetResourceTable(GetVelantroResources());
    for (const UINT nBar : {IDM_MENU, IDM_POPUP})
    {
        const WordResource* pBar = FindWordResource(nBar);
        ASSERT_NE(pBar, nullptr) << nBar;
        ASSERT_GE(pBar->words.size(), 2u) << nBar;
        const MenuTemplate* pMenu = FindMenuTemplate(pBar->words[0]);
        ASSERT_NE(pMenu, nullptr) << nBar;
        const std::size_t nButtons = pBar->words[1];
        ASSERT_EQ(pBar->words.size(), 2 + nButtons * kWordsPerButton) << nBar;
        for (std::size_t i = 0; i < nButtons; ++i)
        {
            const auto button = pBar->words.subspan(2 + i * kWordsPerButton, kWordsPerButton);
            const wchar_t* pszLabel = AfxLoadString(button[4]);
            ASSERT_NE(pszLabel, nullptr) << nBar << " button " << i;
            EXPECT_NE(std::wstring(pszLabel), L"") << nBar << " button " << i;
            ASSERT_LT(button[6], pMenu->popups.size()) << nBar << " button " << i;
            EXPECT_EQ(std::wstring(pszLabel), std::wstring(pMenu->popups[button[6]].pszText))
                << nBar << " button " << i;
        }
    }
    SetResourceTable(nullptr);
}

// Each icon image is the size that it says it is.
TEST(VelantroResourcesTest, IconImagesHaveTheirSizes)
{
    SetResourceTable(GetVelantroResources());
    const IconGroup* pIcon = FindIconGroup(IDR_MAINFRAME);
    ASSERT_NE(pIcon, nullptr);
    std::vector<int> sizes;
    for (const IconImage& image : pIcon->images)
    {
        const wxImage picture = wxBitmap(image.ppszXpm).ConvertToImage();
        EXPECT_EQ(picture.GetWidth(), image.nSize);
        EXPECT_EQ(picture.GetHeight(), image.nSize);
        sizes.push_back(image.nSize);
    }
    EXPECT_EQ(sizes, (std::vector<int>{32, 16}));
    SetResourceTable(nullptr);
}

std::wstring Joined(const unsigned short (&numbers)[4])
{
    return std::to_wstring(numbers[0]) + L", " + std::to_wstring(numbers[1]) + L", " + std::to_wstring(numbers[2]) +
           L", " + std::to_wstring(numbers[3]);
}

// The version block says its versions twice, as numbers and as text: they agree.
TEST(VelantroResourcesTest, VersionBlockTextsSayItsNumbers)
{
    EXPECT_EQ(kVersionInfo.pszFileVersion, Joined(kVersionInfo.fileVersion));
    EXPECT_EQ(kVersionInfo.pszProductVersion, Joined(kVersionInfo.productVersion));
}

} // namespace
