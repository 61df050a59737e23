// SPDX-License-Identifier: MIT
#include "velantro_session.h"

#include "audio_analysis.h"
#include "shot_path.h"
#include "string_voice.h"
#include "string_voices.h"
#include "wait_until.h"

#include "windows/command_id.h"

#include <resource.h>
#include <velantro_version.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <sys/resource.h>

namespace
{

// The toolkit draws on frames of its own, 60 a second, and handles what the program posts
// to itself once nothing else waits: a window that looks the same this long apart, its
// program answering in between, shows all that it had to do.
constexpr int kFramesMs = 50;
// Frames of the text field and of the list, and the room a text keeps from them.
constexpr int kFrameInset = 4;

CXDisplay::Rect Scaled(const CXDisplay::Rect& rect, double dScale)
{
    const auto scale = [dScale](int n) { return static_cast<int>(std::lround(n * dScale)); };
    return {scale(rect.x), scale(rect.y), scale(rect.nWidth), scale(rect.nHeight)};
}

CXDisplay::Rect Inset(const CXDisplay::Rect& rect, int n)
{
    return {rect.x + n, rect.y + n, std::max(0, rect.nWidth - 2 * n), std::max(0, rect.nHeight - 2 * n)};
}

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
    CStringVoices voices;
    voices.ComputeStringFrequencies(chord);
    return {voices.GetStringFrequencies().begin(), voices.GetStringFrequencies().end()};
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
                             bool bWaitForWindow, const std::vector<std::string>& args)
{
    if (!m_display.Open() || !m_display.WatchDrawing())
    {
        m_strError = m_display.GetError();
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
    m_strLayoutPath = m_strWorkDir + "/controls.txt";
    // The program inherits the sanitizers of the test build; only system libraries'
    // allocations that live as long as the process are not counted as leaks.
    CChildProcess::Environment env = {{"SDL_AUDIODRIVER", "disk"},
                                      {"SDL_DISKAUDIOFILE", m_strRecording},
                                      {"ASAN_OPTIONS", "detect_leaks=1:abort_on_error=0"},
                                      {"LSAN_OPTIONS", std::string("suppressions=") + VELANTRO_LSAN_SUPPRESSIONS},
                                      {"UBSAN_OPTIONS", "print_stacktrace=1:halt_on_error=1"},
                                      {"VELANTRO_CONTROL_RECTS", m_strLayoutPath}};
    for (const auto& [strName, value] : environment)
        env[strName] = value;
    if (!m_child.Start(strProgram, args, env, m_strWorkDir))
    {
        m_strError = m_child.GetError();
        return false;
    }
    // The test may run above the run's own priority (private_display.sh); the program
    // runs at that priority, as a person's would. It has only just been loaded: the
    // threads that it starts later take its priority.
    if (const char* pszNiceness = std::getenv("VELANTRO_PROGRAM_NICENESS"))
        setpriority(PRIO_PROCESS, static_cast<id_t>(m_child.GetPid()), std::atoi(pszNiceness));
    return !bWaitForWindow || WaitForMainWindow(kPatienceMs);
}

bool CVelantroSession::WaitForMainWindow(int nTimeoutMs)
{
    m_window = m_display.WaitForWindow(kTitle, m_child.GetPid(), nTimeoutMs);
    if (!m_window)
    {
        m_strError = std::string("no window \"") + kTitle + "\" appeared; stderr:\n" + GetStderr();
        return false;
    }
    if (!WaitUntil([&] { return ReadLayout(); }, nTimeoutMs))
    {
        m_strError = "the program did not say where its controls are; stderr:\n" + GetStderr();
        return false;
    }
    // The first paint follows the window's mapping.
    SettledDiagram();
    return true;
}

bool CVelantroSession::ReadLayout()
{
    std::ifstream in(m_strLayoutPath);
    if (!in)
        return false;
    Layout layout;
    bool bClient = false;
    for (std::string strLine; std::getline(in, strLine);)
    {
        std::istringstream line(strLine);
        std::string strKind;
        line >> strKind;
        int nId = 0, nRow = 0;
        CXDisplay::Rect rect;
        if (strKind == "scale")
            line >> layout.dScale;
        else if (strKind == "client" && line >> rect.x >> rect.y >> rect.nWidth >> rect.nHeight)
        {
            layout.client = rect;
            bClient = true;
        }
        else if (strKind == "window" && line >> nId >> rect.x >> rect.y >> rect.nWidth >> rect.nHeight)
            layout.windows[nId] = rect;
        else if (strKind == "row" && line >> nId >> nRow >> rect.x >> rect.y >> rect.nWidth >> rect.nHeight)
            layout.rows[nId].push_back(rect);
    }
    if (!bClient || layout.dScale <= 0)
        return false;
    layout.client = Scaled(layout.client, layout.dScale);
    for (auto& [nId, rect] : layout.windows)
        rect = Scaled(rect, layout.dScale);
    for (auto& [nId, rows] : layout.rows)
        for (CXDisplay::Rect& rect : rows)
            rect = Scaled(rect, layout.dScale);
    m_layout = std::move(layout);
    return true;
}

CXDisplay::Rect CVelantroSession::GetControlRect(int nControl) const
{
    const auto it = m_layout.windows.find(WxIdFromCommand(nControl));
    return it == m_layout.windows.end() ? CXDisplay::Rect{} : it->second;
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
    rect.x += m_layout.client.x;
    rect.y += m_layout.client.y;
    rect.nWidth = 240 * GetScale();
    rect.nHeight = 320 * GetScale();
    return m_display.Capture(rect);
}

CScreenImage CVelantroSession::DiagramOf(const CScreenImage& window) const
{
    return window.Crop(m_layout.client.x, m_layout.client.y, 240 * GetScale(), 320 * GetScale());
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
    if (const auto path = ShotPath(strName))
        image.Save(path->string());
}

bool CVelantroSession::ShowsRoot(const CScreenImage& window) const
{
    // The text field, left of the square button that drops the list.
    CXDisplay::Rect field = GetControlRect(IDC_ROOT);
    field.nWidth -= field.nHeight;
    return ShowsText(window, Inset(field, kFrameInset));
}

bool CVelantroSession::ShowsChords(const CScreenImage& window) const
{
    return ShowsText(window, Inset(GetControlRect(IDC_CHORDS), kFrameInset));
}

bool CVelantroSession::ClickWindow(int x, int y, int nButton)
{
    const CXDisplay::Rect rect = m_display.GetRect(m_window);
    return rect.nWidth > 0 && m_display.Click(rect.x + x, rect.y + y, nButton);
}

bool CVelantroSession::ClickControl(int nControl)
{
    const CXDisplay::Rect rect = GetControlRect(nControl);
    return rect.nWidth > 0 && ClickWindow(rect.x + rect.nWidth / 2, rect.y + rect.nHeight / 2);
}

bool CVelantroSession::DragDiagram(int x0, int y0, const std::vector<std::pair<int, int>>& path)
{
    const CXDisplay::Rect rect = m_display.GetRect(m_window);
    if (rect.nWidth == 0)
        return false;
    const auto move = [&](int x, int y) {
        return m_display.MovePointer(rect.x + m_layout.client.x + static_cast<int>(std::lround(x * m_layout.dScale)),
                                     rect.y + m_layout.client.y + static_cast<int>(std::lround(y * m_layout.dScale))) &&
               WaitUntilIdle();
    };
    if (!move(x0, y0) || !m_display.Button(1, true) || !WaitUntilIdle())
        return false;
    for (const auto& [x, y] : path)
        if (!move(x, y))
            return false;
    return m_display.Button(1, false) && WaitUntilIdle();
}

CXDisplay::Window CVelantroSession::ClickForPopup(int x, int y, int nButton)
{
    const auto before = m_display.TopLevelWindows(-1);
    if (!ClickWindow(x, y, nButton))
        return 0;
    // Menus and the selector's list open in windows of their own; the toolkit also maps
    // helper windows of its own off the screen.
    CXDisplay::Window popup = 0;
    WaitUntil(
        [&] {
            for (const CXDisplay::Window window : m_display.TopLevelWindows(-1))
            {
                const CXDisplay::Rect rect = m_display.GetRect(window);
                if (std::find(before.begin(), before.end(), window) == before.end() &&
                    rect.x + rect.nWidth > 0 && rect.y + rect.nHeight > 0)
                    popup = window;
            }
            return popup != 0;
        },
        kPatienceMs);
    if (!popup)
        return 0;
    // The toolkit may still place and size it after mapping it: it is ready once the
    // program is idle, the popup is drawn and it stays where it is from one look to the
    // next.
    CXDisplay::Rect last;
    const bool bSettled = WaitUntil(
        [&] {
            const bool bReady = WaitUntilIdle() && m_display.WaitUntilRedrawn(kPatienceMs);
            const CXDisplay::Rect rect = m_display.GetRect(popup);
            const bool bSame = rect.nWidth > 0 && rect.x == last.x && rect.y == last.y &&
                               rect.nWidth == last.nWidth && rect.nHeight == last.nHeight;
            last = rect;
            return bReady && bSame;
        },
        kPatienceMs, kFramesMs);
    return bSettled ? popup : 0;
}

bool CVelantroSession::ClickOnlyItem(int x, int y, int nButton)
{
    const CXDisplay::Window popup = ClickForPopup(x, y, nButton);
    const CXDisplay::Rect rect = m_display.GetRect(popup);
    return popup && m_display.Click(rect.x + rect.nWidth / 2, rect.y + rect.nHeight / 2, 1) &&
           WaitUntilPopupGone(popup);
}

bool CVelantroSession::WaitUntilPopupGone(CXDisplay::Window popup)
{
    return WaitUntil(
        [&] {
            const auto shown = m_display.TopLevelWindows(-1);
            return std::find(shown.begin(), shown.end(), popup) == shown.end();
        },
        kPatienceMs);
}

bool CVelantroSession::ChooseRoot(int nIndex, int nCount)
{
    // The square button at the right end of the selector drops its list.
    const CXDisplay::Rect box = GetControlRect(IDC_ROOT);
    const CXDisplay::Window popup =
        ClickForPopup(box.x + box.nWidth - box.nHeight / 2, box.y + box.nHeight / 2, 1);
    if (!popup)
        return false;
    const CXDisplay::Rect rect = m_display.GetRect(popup);
    const int nRow = rect.nHeight / std::max(1, nCount);
    return m_display.Click(rect.x + rect.nWidth / 2, rect.y + nRow * nIndex + nRow / 2, 1) &&
           WaitUntilPopupGone(popup);
}

bool CVelantroSession::ChooseChord(int nIndex)
{
    const CXDisplay::Rect list = GetControlRect(IDC_CHORDS);
    if (list.nWidth == 0)
        return false;
    const auto it = m_layout.rows.find(WxIdFromCommand(IDC_CHORDS));
    if (it == m_layout.rows.end() || it->second.empty())
        // An empty list has no rows: any point of it will do.
        return ClickWindow(list.x + list.nWidth / 2, list.y + list.nHeight * (nIndex + 1) / 12);
    // The rows of a list are alike: one past those reported lies where the next would.
    const std::vector<CXDisplay::Rect>& rows = it->second;
    const CXDisplay::Rect& first = rows.front();
    const int y = nIndex < static_cast<int>(rows.size()) ? rows[nIndex].y : first.y + first.nHeight * nIndex;
    return ClickWindow(first.x + first.nWidth / 2, y + first.nHeight / 2);
}

bool CVelantroSession::Choose(const Choice& choice, int nSelectedRoot)
{
    if (choice.nRoot != nSelectedRoot &&
        !ChooseRoot(choice.nRoot, static_cast<int>(Book().m_roots.size())))
        return false;
    // The list refills on the root's choice.
    return SettledWindow().m_nWidth > 0 && ChooseChord(choice.nIndex);
}

bool CVelantroSession::PressPlay()
{
    return ClickControl(IDC_PLAY);
}

bool CVelantroSession::PlayFromContextMenu()
{
    return ClickOnlyItem(m_layout.client.x + static_cast<int>(std::lround(120 * m_layout.dScale)),
                         m_layout.client.y + static_cast<int>(std::lround(250 * m_layout.dScale)), 3);
}

bool CVelantroSession::OpenAbout()
{
    const CXDisplay::Rect rect = GetControlRect(ID_HELP_BUTTON);
    return rect.nWidth > 0 && ClickOnlyItem(rect.x + rect.nWidth / 2, rect.y + rect.nHeight / 2, 1);
}

bool CVelantroSession::ChooseExit()
{
    const CXDisplay::Rect rect = GetControlRect(ID_FILE_BUTTON);
    return rect.nWidth > 0 && ClickOnlyItem(rect.x + rect.nWidth / 2, rect.y + rect.nHeight / 2, 1);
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

bool CVelantroSession::WaitForWindowGone(CXDisplay::Window window, int nTimeoutMs)
{
    return WaitUntil(
        [&] {
            const std::vector<CXDisplay::Window> windows = m_display.TopLevelWindows(m_child.GetPid());
            return std::find(windows.begin(), windows.end(), window) == windows.end();
        },
        nTimeoutMs);
}

bool CVelantroSession::WaitUntilIdle(int nTimeoutMs)
{
    return m_display.WaitUntilIdle(m_window, nTimeoutMs);
}

std::size_t CVelantroSession::RecordedSamples() const
{
    return audio_analysis::ReadRecording(m_strRecording).size();
}

bool CVelantroSession::MarkRecording(RecordingMark* pMark) const
{
    const auto size = [&] {
        std::error_code error;
        const auto nBytes = std::filesystem::file_size(m_strRecording, error);
        return error ? 0 : nBytes;
    };
    const auto nBefore = size();
    // Polled often: the mark is as late as the poll that sees the growth.
    if (!WaitUntil([&] { return size() != nBefore; }, kPatienceMs, 1))
        return false;
    pMark->time = std::chrono::steady_clock::now();
    // The next growth is a write away.
    pMark->nSamples = RecordedSamples();
    return true;
}

double CVelantroSession::SamplesPerSecond(const RecordingMark& from, const RecordingMark& to)
{
    const double dSeconds = std::chrono::duration<double>(to.time - from.time).count();
    return dSeconds > 0.0 ? static_cast<double>(to.nSamples - from.nSamples) / dSeconds : 0.0;
}

bool CVelantroSession::WaitUntilRecorded(std::size_t nSamples, int nTimeoutMs) const
{
    return WaitUntil([&] { return RecordedSamples() >= nSamples; }, nTimeoutMs, 50);
}

bool CVelantroSession::WaitUntilHeard(std::size_t nOnsets, int nTimeoutMs) const
{
    return WaitUntil(
        [&] {
            const std::vector<std::uint8_t> samples = audio_analysis::ReadRecording(m_strRecording);
            const std::vector<std::size_t> onsets = audio_analysis::FindOnsets(samples);
            return onsets.size() >= nOnsets && !onsets.empty() &&
                   samples.size() >= onsets.back() + CStringVoice::kSampleCount;
        },
        nTimeoutMs, 50);
}

CScreenImage CVelantroSession::SettledWindow(int nTimeoutMs)
{
    CScreenImage last;
    WaitUntil(
        [&] {
            const bool bReady = WaitUntilIdle(nTimeoutMs) && m_display.WaitUntilRedrawn(nTimeoutMs);
            CScreenImage next = CaptureWindow();
            const bool bSame = bReady && next.m_nWidth > 0 && next.m_rgb == last.m_rgb;
            last = std::move(next);
            return bSame;
        },
        nTimeoutMs, kFramesMs);
    return last;
}

CScreenImage CVelantroSession::SettledDiagram(int nTimeoutMs)
{
    SettledWindow(nTimeoutMs);
    return CaptureDiagram();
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
