// SPDX-License-Identifier: MIT
#pragma once

#include "pixel_classes.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <sys/types.h>
#include <vector>

struct _XDisplay;

// Pixels read back from the screen, 8-bit RGB rows from the top.
struct CScreenImage
{
    int m_nWidth = 0;
    int m_nHeight = 0;
    std::vector<std::uint8_t> m_rgb;

    // Outside the image: a pixel of -1s, which is in no colour class.
    CRgb At(int x, int y) const;
    // The classes with room of pixel_classes.h, as whole windows show them.
    bool IsWhite(int x, int y) const { return IsNearlyWhite(At(x, y)); }
    bool IsDark(int x, int y) const { return ::IsDark(At(x, y)); }
    bool IsRed(int x, int y) const { return IsReddish(At(x, y)); }
    bool Save(const std::string& strPath) const;
    // The part at (x, y), of at most nWidth x nHeight.
    CScreenImage Crop(int x, int y, int nWidth, int nHeight) const;
};

// Where two pictures differ by more than nLevels in a channel of a pixel, for a failure's
// message: how many pixels, and the rectangle that holds them; empty where they do not.
std::string DescribeDifference(const CScreenImage& a, const CScreenImage& b, int nLevels = 0);

// The X display the tests run on, used from outside the program: its windows found by
// title, pixels read from the screen, pointer and keys driven by real input events
// (the server's XTest extension), and the requests a window manager would send.
class CXDisplay
{
public:
    using Window = unsigned long;

    struct Rect
    {
        int x = 0, y = 0, nWidth = 0, nHeight = 0;
    };

    CXDisplay();
    virtual ~CXDisplay();
    CXDisplay(const CXDisplay&) = delete;
    CXDisplay& operator=(const CXDisplay&) = delete;

    // False when $DISPLAY names no display that can be opened, or it has no XTest; the
    // reason in GetError.
    bool Open();
    const std::string& GetError() const { return m_strError; }

    // The shown top-level windows of process nPid (any process for -1), topmost last.
    std::vector<Window> TopLevelWindows(pid_t nPid);
    std::string GetTitle(Window window);
    // The shown top-level window of nPid whose title is strTitle, waiting up to
    // nTimeoutMs for it; 0 when none appeared.
    Window WaitForWindow(const std::string& strTitle, pid_t nPid, int nTimeoutMs);
    // Waits until no shown window of nPid has strTitle; false on a time-out.
    bool WaitForWindowGone(const std::string& strTitle, pid_t nPid, int nTimeoutMs);
    // The window's inside, in screen coordinates; all zero when it has gone.
    Rect GetRect(Window window);

    CScreenImage Capture(const Rect& rect);

    // From now on, follows what is drawn on the screen (the DAMAGE extension) and which
    // top-level windows come and go, in the server's own order, for WaitUntilRedrawn;
    // false, the reason in GetError, when the display has no DAMAGE.
    bool WatchDrawing();
    // Waits until what the watch saw come owes no drawing: a window mapped since, all of
    // it, and the part of the screen that a window which went away had covered. A toolkit
    // draws these on a frame of its own after it has handled the event, so that a program
    // that answers (WaitUntilIdle) may not have drawn them yet. False on a time-out.
    bool WaitUntilRedrawn(int nTimeoutMs);

    // WM_PROTOCOLS / WM_DELETE_WINDOW, the window manager's request to close.
    bool SendCloseRequest(Window window);
    // Waits until the program of the window has handled every event sent to it so far:
    // the toolkit answers the window manager's ping (_NET_WM_PING) from its event loop.
    // False when no answer came in nTimeoutMs.
    bool WaitUntilIdle(Window window, int nTimeoutMs);

    // Real pointer and key events, in screen coordinates; each is on the server when
    // the call returns.
    bool MovePointer(int x, int y);
    bool Button(int nButton, bool bDown);
    bool Click(int x, int y, int nButton = 1);
    // Gives focus to the window, waits until its program has seen that, then presses
    // and releases the key of the keysym name ("Return").
    bool Key(Window focus, const std::string& strKeysym);
    // The same with the keys of the held keysyms ("Control_L") down around it.
    bool Key(Window focus, const std::string& strKeysym, const std::vector<std::string>& held);
    // Sizes the window's inside, as a person dragging its border does, and moves it to
    // the screen's top-left corner, so that all of it can be read.
    bool Resize(Window window, int nWidth, int nHeight);

private:
    // Pixels of the screen that are still to be drawn.
    struct Owed
    {
        Rect m_rect;
        std::vector<bool> m_pixels; // row by row over m_rect, true while owed
        std::size_t m_nLeft = 0;
    };

    // Handles every event that has arrived: drawing, windows coming and going, answers.
    void ReadEvents();
    // The part of rect that no shown window above window hides, as owed pixels.
    Owed OwedPart(Window window, const Rect& rect);
    void NoteDrawn(const Rect& rect);
    static void ClearOwed(Owed& owed, const Rect& rect);
    // A WM_PROTOCOLS message as a window manager sends it, nToken in its fourth word.
    bool SendProtocolMessage(Window window, const char* pszProtocol, long nToken);
    unsigned long InternAtom(const char* pszName);

    _XDisplay* m_pDisplay = nullptr;
    std::string m_strError;
    int m_nDamageEvent = -1; // the DAMAGE extension's event number while watching
    std::map<Window, Rect> m_shown;   // top-level windows mapped while watching
    std::map<Window, Owed> m_owedBy;  // by the window whose mapping owes it
    std::vector<Owed> m_owedAfterGone; // by windows that went away
    long m_nAnswered = 0;             // the last WaitUntilIdle token answered
};
