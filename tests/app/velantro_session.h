// SPDX-License-Identifier: MIT
#pragma once

#include "child_process.h"
#include "chord_book.h"
#include "x_display.h"

#include <functional>
#include <string>
#include <vector>

// One run of the real program on the test display, driven as a person would: clicks on
// its controls, the diagram read from the screen, its sound recorded by SDL's disk
// driver. The destructor kills the program if the test left it running.
class CVelantroSession
{
public:
    static const char* const kTitle;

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
    // to GetRecordingPath) and waits for its main window; false with the reason in
    // GetError. A GDK_SCALE among them makes every client coordinate below that many
    // screen pixels.
    bool Start(const CChildProcess::Environment& environment = {}, const std::string& strProgram = ProgramPath(),
               bool bWaitForWindow = true);
    // Waits for the main window to be shown.
    bool WaitForMainWindow(int nTimeoutMs);

    CXDisplay& Display() { return m_display; }
    CChildProcess& Child() { return m_child; }
    CXDisplay::Window MainWindow() const { return m_window; }
    const std::string& GetError() const { return m_strError; }
    const std::string& GetRecordingPath() const { return m_strRecording; }
    // Screen pixels per client pixel.
    int GetScale() const { return m_nScale; }

    CScreenImage CaptureWindow();
    // The 240 x 320 area at the diagram origin, in screen pixels (scaled).
    CScreenImage CaptureDiagram();
    static CScreenImage DiagramOf(const CScreenImage& window);
    // Keeps a screenshot as <strName>.png in /work/shots, where a person looks at them,
    // when that directory exists (it does not on a build machine).
    static void SaveShot(const CScreenImage& image, const std::string& strName);
    // True when the root selector's text field, or the chord list, shows anything.
    static bool ShowsRoot(const CScreenImage& window);
    static bool ShowsChords(const CScreenImage& window);

    // Real clicks, in the window's client coordinates.
    bool ClickClient(int x, int y, int nButton = 1);
    // A drag with the button down, in diagram coordinates.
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

    // Polls until test is true or nTimeoutMs have passed.
    static bool WaitUntil(const std::function<bool()>& test, int nTimeoutMs);
    // The diagram, once two captures 100 ms apart agree (the program has settled).
    CScreenImage SettledDiagram(int nTimeoutMs = 3000);

    // Waits for the program to end; false on a time-out (it is then killed).
    bool WaitForExit(int nTimeoutMs);
    std::string GetStderr() const { return m_child.GetStderr(); }
    // Lines of the program's standard error equal to strLine, or starting with it.
    int CountStderrLines(const std::string& strLine, bool bPrefix = false) const;
    // Sanitizer reports (AddressSanitizer, LeakSanitizer, UndefinedBehaviorSanitizer) in
    // the program's standard error, empty when there are none.
    std::string SanitizerReports() const;

private:
    // Clicks at (x, y) of the client and waits for the window that opens.
    CXDisplay::Window ClickForPopup(int x, int y, int nButton);
    bool ClickFirstItem(int x, int y, int nButton);

    CChildProcess m_child;
    CXDisplay m_display;
    CXDisplay::Window m_window = 0;
    std::string m_strWorkDir;
    std::string m_strRecording;
    std::string m_strError;
    int m_nScale = 1;
};
