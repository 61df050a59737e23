// SPDX-License-Identifier: MIT
#pragma once

#include "child_process.h"
#include "chord_book.h"
#include "wait_until.h"
#include "x_display.h"

#include <chrono>
#include <cmath>
#include <functional>
#include <map>
#include <string>
#include <vector>

// One run of the real program on the test display, driven as a person would: clicks on
// its controls, the diagram read from the screen, its sound recorded by SDL's disk
// driver. Where the controls are, the program itself says (VELANTRO_CONTROL_RECTS).
// The destructor kills the program if the test left it running.
class CVelantroSession
{
public:
    static const char* const kTitle;

    // Where the main window's parts lie, as the program reported them once it was shown:
    // in the window's own pixels, that is the toolkit's pixels times dScale.
    struct Layout
    {
        double dScale = 1.0;
        CXDisplay::Rect client;                           // the diagram's origin at its top-left
        std::map<int, CXDisplay::Rect> windows;           // by toolkit identifier
        std::map<int, std::vector<CXDisplay::Rect>> rows; // of the list boxes, by the same
    };

    // A chord of the book and where a person finds it: root nRoot of the selector,
    // entry nIndex of that root's list.
    struct Choice
    {
        int nRoot = -1;
        int nIndex = -1;
        const CChord* pChord = nullptr;
    };

    // The built program and the chord book beside it.
    static std::string ProgramPath();
    static std::string ChordBookPath();
    // The book beside the program, read once.
    static const CChordBook& Book();
    // The first chord, root by root, among the first nMaxIndex of each root, that test
    // accepts; pChord null when there is none.
    static Choice FindChord(const std::function<bool(const CChord&)>& test, int nMaxIndex = 6,
                            int nFirstRoot = 0);
    // The six frequencies of a chord by slot, as the pitch model gives them.
    static std::vector<double> Frequencies(const CChord& chord);

    CVelantroSession();
    virtual ~CVelantroSession();

    // Starts the program with environment changes (on top of SDL's disk driver writing
    // to GetRecordingPath) and its arguments, and waits for its main window; false with
    // the reason in GetError.
    bool Start(const CChildProcess::Environment& environment = {}, const std::string& strProgram = ProgramPath(),
               bool bWaitForWindow = true, const std::vector<std::string>& args = {});
    // Waits for the main window to be shown.
    bool WaitForMainWindow(int nTimeoutMs);

    CXDisplay& Display() { return m_display; }
    CChildProcess& Child() { return m_child; }
    CXDisplay::Window MainWindow() const { return m_window; }
    const std::string& GetError() const { return m_strError; }
    const std::string& GetRecordingPath() const { return m_strRecording; }
    // Screen pixels per client pixel of the toolkit, as the program reports it (GDK_SCALE).
    int GetScale() const { return static_cast<int>(std::lround(m_layout.dScale)); }

    const Layout& GetLayout() const { return m_layout; }
    // The control of that number (IDC_PLAY, ID_FILE_BUTTON, ...) in the window's pixels;
    // all zero when the program reported none.
    CXDisplay::Rect GetControlRect(int nControl) const;

    CScreenImage CaptureWindow();
    // The 240 x 320 area at the diagram origin, in screen pixels (scaled).
    CScreenImage CaptureDiagram();
    CScreenImage DiagramOf(const CScreenImage& window) const;
    // Keeps a screenshot for a person to look at, as <strName>.png in the directory that
    // VELANTRO_SHOTS names; nothing without it.
    static void SaveShot(const CScreenImage& image, const std::string& strName);
    // True when the root selector's text field, or the chord list, shows anything.
    bool ShowsRoot(const CScreenImage& window) const;
    bool ShowsChords(const CScreenImage& window) const;

    // A real click at a point of the window, in its pixels.
    bool ClickWindow(int x, int y, int nButton = 1);
    // A drag with the button down, in diagram coordinates; each move is handled by the
    // program before the next.
    bool DragDiagram(int x0, int y0, const std::vector<std::pair<int, int>>& path);

    // Picks the nIndex-th root of the selector, out of nCount.
    bool ChooseRoot(int nIndex, int nCount);
    bool ChooseChord(int nIndex);
    // Root and chord of a choice (the root only when it is not the one selected).
    bool Choose(const Choice& choice, int nSelectedRoot = 0);
    bool PressPlay();
    // Right-click on the diagram, then "Play Chord" in the menu that opens.
    bool PlayFromContextMenu();
    bool OpenAbout();
    bool ChooseExit();

    // A top-level window of the program other than the main one (a message box, the
    // About box), waiting up to nTimeoutMs; 0 if none.
    CXDisplay::Window WaitForOtherWindow(int nTimeoutMs);
    // Enter in that window: its default OK button.
    bool PressEnter(CXDisplay::Window window);
    // Waits up to nTimeoutMs until that window of the program is gone; false if it stays.
    bool WaitForWindowGone(CXDisplay::Window window, int nTimeoutMs);

    // Waits until the program has handled all input sent so far; of a strum, that is its
    // first string: the later ones come from a timer.
    bool WaitUntilIdle(int nTimeoutMs = kPatienceMs);
    // Mixed samples in the recording so far: the clock of what was heard.
    std::size_t RecordedSamples() const;
    // The recording's length at a time of the clock. SDL's disk driver mixes a period,
    // then sleeps whole milliseconds (2 for 2.9 ms of sound at 128-frame periods), so its
    // samples run ahead of the clock, about 1.4 times, steadily: its thread runs at a
    // high priority. Two marks around a stretch give the pace in that stretch. The file
    // grows by 4096 bytes at a time (512 mixed samples, some 33 ms), so a mark waits for
    // the next growth and is taken as it comes; false when the file stops growing.
    struct RecordingMark
    {
        std::chrono::steady_clock::time_point time;
        std::size_t nSamples = 0;
    };
    bool MarkRecording(RecordingMark* pMark) const;
    // Recorded samples per second of the clock from one mark to a later one.
    static double SamplesPerSecond(const RecordingMark& from, const RecordingMark& to);
    // Waits until the recording holds nSamples.
    bool WaitUntilRecorded(std::size_t nSamples, int nTimeoutMs = kPatienceMs) const;
    // Waits until the recording holds nOnsets tones or more, and the whole of the last one.
    bool WaitUntilHeard(std::size_t nOnsets, int nTimeoutMs = kPatienceMs) const;
    // The window, once the program has handled all input sent so far and drawn all it
    // had to (its first frame, what a closed box or menu uncovered, what the input changed).
    CScreenImage SettledWindow(int nTimeoutMs = kPatienceMs);
    // The diagram of the settled window.
    CScreenImage SettledDiagram(int nTimeoutMs = kPatienceMs);

    // Waits for the program to end; false on a time-out (it is then killed).
    bool WaitForExit(int nTimeoutMs);
    std::string GetStderr() const { return m_child.GetStderr(); }
    // Lines of the program's standard error equal to strLine, or starting with it.
    int CountStderrLines(const std::string& strLine, bool bPrefix = false) const;
    // Sanitizer reports (AddressSanitizer, LeakSanitizer, UndefinedBehaviorSanitizer) in
    // the program's standard error, empty when there are none.
    std::string SanitizerReports() const;

    // Clicks at (x, y) of the window and waits for the window that opens.
    CXDisplay::Window ClickForPopup(int x, int y, int nButton);
    bool WaitUntilPopupGone(CXDisplay::Window popup);

private:
    // Reads what the program wrote of its layout; false until it has.
    bool ReadLayout();
    // The menu that opens on that click has one item: it is chosen.
    bool ClickOnlyItem(int x, int y, int nButton);
    bool ClickControl(int nControl);

    CChildProcess m_child;
    CXDisplay m_display;
    CXDisplay::Window m_window = 0;
    std::string m_strWorkDir;
    std::string m_strRecording;
    std::string m_strLayoutPath;
    Layout m_layout;
    std::string m_strError;
};
