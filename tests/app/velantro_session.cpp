// SPDX-License-Identifier: MIT
#include "velantro_session.h"

#include "pitch_model.h"

#include <velantro_version.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <iterator>
#include <sstream>
#include <thread>

namespace
{

// Where the window shows its parts, in client pixels, with the test display's default fonts.
struct Point
{
    int x, y;
};
constexpr Point kDiagramOrigin = {0, 26};
constexpr Point kRootArrow = {226, 58};
constexpr Point kChordListTop = {189, 76};
constexpr int kChordRowHeight = 23;
constexpr Point kPlayButton = {78, 309};
constexpr Point kFileButton = {12, 12};
constexpr Point kHelpButton = {41, 12};
// Insides of the root selector's text field and of the chord list, clear of their frames.
constexpr CXDisplay::Rect kRootText = {166, 48, 42, 20};
constexpr CXDisplay::Rect kChordRows = {162, 80, 84, 250};
// First items of the drop-down menus and of the context menu, from their top-left.
constexpr Point kFirstMenuItem = {30, 15};

constexpr int kStartTimeoutMs = 20000;
constexpr int kPopupTimeoutMs = 5000;

} // namespace

const char* const CVelantroSession::kTitle = "Velantro " VELANTRO_VERSION;

std::string CVelantroSession::ProgramPath()
{
    return VELANTRO_EXE;
}

std::string CVelantroSession::ChordBookPath()
{
    return (std::filesystem::path(VELANTRO_EXE).parent_path() / "velantro.txt").string();
}

const CChordBook& CVelantroSession::Book()
{
    static const CChordBook book = [] {
        CChordBook b;
        b.Read(ChordBookPath());
        return b;
    }();
    return book;
}

CVelantroSession::Choice CVelantroSession::FindChord(const std::function<bool(const CChord&)>& test,
                                                     int nMaxIndex, int nFirstRoot)
{
    const CChordBook& book = Book();
    const int nRoots = static_cast<int>(book.m_roots.size());
    for (int n = 0; n < nRoots; ++n)
    {
        const int nRoot = (nFirstRoot + n) % nRoots;
        const auto& chords = book.m_roots[nRoot].m_chords;
        for (int i = 0; i < std::min<int>(nMaxIndex, static_cast<int>(chords.size())); ++i)
            if (test(chords[i]))
                return {nRoot, i, &chords[i]};
    }
    return {};
}

std::vector<double> CVelantroSession::Frequencies(const CChord& chord)
{
    double noteTable[pitch::kNoteTableSize] = {};
    std::copy(std::begin(pitch::kNoteTable), std::end(pitch::kNoteTable), noteTable);
    double freq[CChord::kStringCount] = {};
    pitch::ComputeStringFrequencies(chord, noteTable, pitch::kTuning, freq);
    return {std::begin(freq), std::end(freq)};
}

CVelantroSession::CVelantroSession() = default;

CVelantroSession::~CVelantroSession()
{
    m_child.Kill();
    if (!m_strWorkDir.empty())
    {
        std::error_code error;
        std::filesystem::remove_all(m_strWorkDir, error);
    }
}

bool CVelantroSession::Start(const CChildProcess::Environment& environment, const std::string& strProgram,
                             bool bWaitForWindow)
{
    if (!m_display.Open())
    {
        m_strError = "no X display";
        return false;
    }
    std::string strTemplate = (std::filesystem::temp_directory_path() / "velantro-e2e-XXXXXX").string();
    if (!mkdtemp(strTemplate.data()))
    {
        m_strError = "no temporary directory";
        return false;
    }
    m_strWorkDir = strTemplate;
    m_strRecording = m_strWorkDir + "/output.raw";
    // The program inherits the sanitizers of the test build; only system libraries'
    // allocations that live as long as the process are not counted as leaks.
    CChildProcess::Environment env = {{"SDL_AUDIODRIVER", "disk"},
                                      {"SDL_DISKAUDIOFILE", m_strRecording},
                                      {"ASAN_OPTIONS", "detect_leaks=1:abort_on_error=0"},
                                      {"LSAN_OPTIONS", std::string("suppressions=") + VELANTRO_LSAN_SUPPRESSIONS},
                                      {"UBSAN_OPTIONS", "print_stacktrace=1:halt_on_error=1"}};
    for (const auto& [strName, value] : environment)
        env[strName] = value;
    if (const auto it = env.find("GDK_SCALE"); it != env.end() && it->second)
        m_nScale = std::max(1, std::atoi(it->second->c_str()));
    if (!m_child.Start(strProgram, {}, env, m_strWorkDir))
    {
        m_strError = m_child.GetError();
        return false;
    }
    return !bWaitForWindow || WaitForMainWindow(kStartTimeoutMs);
}

bool CVelantroSession::WaitForMainWindow(int nTimeoutMs)
{
    m_window = m_display.WaitForWindow(kTitle, m_child.GetPid(), nTimeoutMs);
    if (!m_window)
    {
        m_strError = std::string("no window \"") + kTitle + "\" appeared; stderr:\n" + GetStderr();
        return false;
    }
    // The first paint follows the window's mapping.
    SettledDiagram();
    return true;
}

CScreenImage CVelantroSession::CaptureWindow()
{
    return m_display.Capture(m_display.GetRect(m_window));
}

CScreenImage CVelantroSession::CaptureDiagram()
{
    CXDisplay::Rect rect = m_display.GetRect(m_window);
    if (rect.nWidth == 0)
        return {};
    rect.x += kDiagramOrigin.x * m_nScale;
    rect.y += kDiagramOrigin.y * m_nScale;
    rect.nWidth = 240 * m_nScale;
    rect.nHeight = 320 * m_nScale;
    return m_display.Capture(rect);
}

CScreenImage CVelantroSession::DiagramOf(const CScreenImage& window)
{
    return window.Crop(kDiagramOrigin.x, kDiagramOrigin.y, 240, 320);
}

namespace
{
// Text is wider than the blinking cursor of an empty field.
bool ShowsText(const CScreenImage& window, const CXDisplay::Rect& rect)
{
    int nColumns = 0;
    for (int x = rect.x; x < rect.x + rect.nWidth; ++x)
    {
        bool bMarked = false;
        for (int y = rect.y; y < rect.y + rect.nHeight && !bMarked; ++y)
            bMarked = !window.IsWhite(x, y);
        nColumns += bMarked ? 1 : 0;
    }
    return nColumns >= 3;
}
} // namespace

void CVelantroSession::SaveShot(const CScreenImage& image, const std::string& strName)
{
    const std::filesystem::path dir = "/work/shots";
    std::error_code error;
    if (std::filesystem::is_directory(dir, error))
        image.Save((dir / (strName + ".png")).string());
}

bool CVelantroSession::ShowsRoot(const CScreenImage& window)
{
    return ShowsText(window, kRootText);
}

bool CVelantroSession::ShowsChords(const CScreenImage& window)
{
    return ShowsText(window, kChordRows);
}

bool CVelantroSession::ClickClient(int x, int y, int nButton)
{
    const CXDisplay::Rect rect = m_display.GetRect(m_window);
    return rect.nWidth > 0 && m_display.Click(rect.x + x * m_nScale, rect.y + y * m_nScale, nButton);
}

bool CVelantroSession::DragDiagram(int x0, int y0, const std::vector<std::pair<int, int>>& path)
{
    const CXDisplay::Rect rect = m_display.GetRect(m_window);
    if (rect.nWidth == 0)
        return false;
    const int dx = rect.x + kDiagramOrigin.x * m_nScale;
    const int dy = rect.y + kDiagramOrigin.y * m_nScale;
    std::vector<std::pair<int, int>> screenPath;
    for (const auto& [x, y] : path)
        screenPath.emplace_back(dx + x * m_nScale, dy + y * m_nScale);
    return m_display.Drag(dx + x0 * m_nScale, dy + y0 * m_nScale, screenPath);
}

CXDisplay::Window CVelantroSession::ClickForPopup(int x, int y, int nButton)
{
    const auto before = m_display.TopLevelWindows(-1);
    if (!ClickClient(x, y, nButton))
        return 0;
    // Menus and the selector's list open in windows of their own.
    CXDisplay::Window popup = 0;
    WaitUntil(
        [&] {
            for (const CXDisplay::Window window : m_display.TopLevelWindows(-1))
                if (std::find(before.begin(), before.end(), window) == before.end())
                    popup = window;
            return popup != 0;
        },
        kPopupTimeoutMs);
    // Its content follows its mapping.
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
    return popup;
}

bool CVelantroSession::ClickFirstItem(int x, int y, int nButton)
{
    const CXDisplay::Window popup = ClickForPopup(x, y, nButton);
    const CXDisplay::Rect rect = m_display.GetRect(popup);
    return popup && m_display.Click(rect.x + kFirstMenuItem.x * m_nScale, rect.y + kFirstMenuItem.y * m_nScale, 1);
}

bool CVelantroSession::ChooseRoot(int nIndex, int nCount)
{
    const CXDisplay::Window popup = ClickForPopup(kRootArrow.x, kRootArrow.y, 1);
    if (!popup)
        return false;
    const CXDisplay::Rect rect = m_display.GetRect(popup);
    const int nRow = rect.nHeight / std::max(1, nCount);
    return m_display.Click(rect.x + rect.nWidth / 2, rect.y + nRow * nIndex + nRow / 2, 1);
}

bool CVelantroSession::ChooseChord(int nIndex)
{
    return ClickClient(kChordListTop.x, kChordListTop.y + kChordRowHeight * nIndex + kChordRowHeight / 2);
}

bool CVelantroSession::Choose(const Choice& choice, int nSelectedRoot)
{
    if (choice.nRoot != nSelectedRoot &&
        !ChooseRoot(choice.nRoot, static_cast<int>(Book().m_roots.size())))
        return false;
    // The list refills on the root's choice.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    return ChooseChord(choice.nIndex);
}

bool CVelantroSession::PressPlay()
{
    return ClickClient(kPlayButton.x, kPlayButton.y);
}

bool CVelantroSession::PlayFromContextMenu()
{
    return ClickFirstItem(kDiagramOrigin.x + 120, kDiagramOrigin.y + 250, 3);
}

bool CVelantroSession::OpenAbout()
{
    return ClickFirstItem(kHelpButton.x, kHelpButton.y, 1);
}

bool CVelantroSession::ChooseExit()
{
    return ClickFirstItem(kFileButton.x, kFileButton.y, 1);
}

CXDisplay::Window CVelantroSession::WaitForOtherWindow(int nTimeoutMs)
{
    CXDisplay::Window found = 0;
    WaitUntil(
        [&] {
            for (const CXDisplay::Window window : m_display.TopLevelWindows(m_child.GetPid()))
                if (window != m_window && m_display.GetTitle(window) != kTitle)
                    found = window;
            return found != 0;
        },
        nTimeoutMs);
    return found;
}

bool CVelantroSession::PressEnter(CXDisplay::Window window)
{
    return m_display.Key(window, "Return");
}

bool CVelantroSession::WaitUntil(const std::function<bool()>& test, int nTimeoutMs)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(nTimeoutMs);
    while (!test())
    {
        if (std::chrono::steady_clock::now() >= deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}

CScreenImage CVelantroSession::SettledDiagram(int nTimeoutMs)
{
    CScreenImage last = CaptureDiagram();
    WaitUntil(
        [&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            CScreenImage next = CaptureDiagram();
            const bool bSame = next.m_rgb == last.m_rgb;
            last = std::move(next);
            return bSame;
        },
        nTimeoutMs);
    return last;
}

bool CVelantroSession::WaitForExit(int nTimeoutMs)
{
    if (m_child.WaitExit(nTimeoutMs))
        return true;
    m_child.Kill();
    return false;
}

int CVelantroSession::CountStderrLines(const std::string& strLine, bool bPrefix) const
{
    std::istringstream in(GetStderr());
    int nCount = 0;
    for (std::string str; std::getline(in, str);)
        nCount += (bPrefix ? str.rfind(strLine, 0) == 0 : str == strLine) ? 1 : 0;
    return nCount;
}

std::string CVelantroSession::SanitizerReports() const
{
    std::istringstream in(GetStderr());
    std::string strReports;
    for (std::string str; std::getline(in, str);)
        if (str.find("Sanitizer") != std::string::npos || str.find("runtime error:") != std::string::npos)
            strReports += str + "\n";
    return strReports;
}
