// SPDX-License-Identifier: MIT
#pragma once

#include "windows/message_map.h"
#include "windows/win_types.h"

#include <wx/event.h>
#include <wx/gdicmn.h>

#include <map>
#include <memory>
#include <string>

class CDC;
class wxTimer;
class wxWindow;

// Whether the desktop's theme draws light text on a dark background.
bool IsDarkTheme();

// One of our windows: a wx window with this object pushed as its first event
// handler, so that the class's message map sees the window's events first.
// Unlike MFC's CWnd: GetSafeHwnd gives the wx window; SendMessageW understands only
// the item-list messages of combo and list boxes and WM_SETICON, and answers 0 to the
// rest; client coordinates start below the command bar; GetDC reaches only the drawing
// area, not the whole client area.
class CWnd : public wxEvtHandler
{
public:
    CWnd();
    ~CWnd() override;

    wxWindow* GetSafeHwnd() const { return m_pWnd; }
    // Binds this object to a window that already exists, or lets it go.
    void Attach(wxWindow* pWnd);
    void Detach();
    wxWindow* GetDlgItem(int nId) const;

    LRESULT SendMessageW(UINT nMsg, WPARAM wParam = 0, LPARAM lParam = 0);
    // The window's text: what a text field or an editable combo box holds, else its label.
    void GetWindowText(std::wstring& rString) const;

    // Client coordinates start at this point of the wx client area (below a command bar).
    wxPoint GetClientOrigin() const { return m_ptClientOrigin; }
    // Window pixels per unit of client coordinates, 1 unless set: the drawing area, its
    // device contexts and the mouse points all count in units of nScale pixels.
    void SetClientScale(int nScale) { m_nClientScale = nScale; }
    int GetClientScale() const { return m_nClientScale; }
    void ClientToScreen(CPoint* pPoint) const;
    void CenterWindow();

    // The part of the client area that GetDC reaches, in wx client pixels: from the
    // client origin, the size set here (by default, the rest of the client area); under a
    // dark theme, only the part of it clear of the child controls. The size is in client
    // units, the area in wx client pixels.
    void SetDrawingArea(const wxSize& size) { m_sizeDrawingArea = size; }
    wxRect GetDrawingArea() const;
    // A device context on the drawing area; give it back with ReleaseDC right after use.
    CDC* GetDC();
    void ReleaseDC(CDC* pDC);

    // For a screen reader: the name of a control that has no label of its own.
    void SetAccessibleName(const std::wstring& strName);
    // For a screen reader: the drawing area as a picture, named and described in words.
    void DescribeDrawingArea(const std::wstring& strName, const std::wstring& strDescription);
    // A tip shown while the pointer rests on the window's own area; none when empty.
    void SetToolTipText(const std::wstring& strText);

    // A timer of this window: its ON_WM_TIMER handler is called with nIDEvent every
    // nElapse ms, on the user-interface thread, until KillTimer. Setting a timer that runs
    // starts its period anew. Returns nIDEvent, or 0 when no timer could be set.
    UINT_PTR SetTimer(UINT_PTR nIDEvent, UINT nElapse);
    bool KillTimer(UINT_PTR nIDEvent);

    // Default processing of the message being handled.
    void Default();

    void OnMouseMove(UINT nFlags, CPoint point);
    void OnLButtonDown(UINT nFlags, CPoint point);
    void OnLButtonUp(UINT nFlags, CPoint point);

    template <class T, void (T::*pfn)()>
    void CallPlain(wxEvent& event)
    {
        CurrentEvent scope(this, event);
        (static_cast<T*>(this)->*pfn)();
    }

    template <class T, void (T::*pfn)(UINT, CPoint)>
    void CallMouse(wxEvent& event)
    {
        CurrentEvent scope(this, event);
        UINT nFlags = 0;
        CPoint point;
        TranslateMouse(event, &nFlags, &point);
        (static_cast<T*>(this)->*pfn)(nFlags, point);
    }

    // A size notification: nType 0, the client area below the client origin in wx pixels.
    template <class T, void (T::*pfn)(UINT, int, int)>
    void CallSize(wxEvent& event)
    {
        CurrentEvent scope(this, event);
        const wxSize size = ClientSizeBelowOrigin();
        (static_cast<T*>(this)->*pfn)(0, size.x, size.y);
        event.Skip(); // the toolkit lays the window out as well
    }

    template <class T, void (T::*pfn)(UINT_PTR)>
    void CallTimer(wxEvent& event)
    {
        CurrentEvent scope(this, event);
        (static_cast<T*>(this)->*pfn)(static_cast<UINT_PTR>(event.GetId()));
    }

    template <class T, UINT nFirst, void (T::*pfn)(UINT)>
    void CallCommand(wxEvent& event)
    {
        CurrentEvent scope(this, event);
        const int nOffset = event.GetId() - WxIdFromCommand(static_cast<int>(nFirst));
        (static_cast<T*>(this)->*pfn)(nFirst + static_cast<UINT>(nOffset));
    }

protected:
    wxWindow* m_pWnd = nullptr;
    wxPoint m_ptClientOrigin{0, 0};

private:
    class CurrentEvent
    {
    public:
        CurrentEvent(CWnd* pWnd, wxEvent& event);
        ~CurrentEvent();

    private:
        CWnd* m_pOwner;
        wxEvent* m_pPrevious;
    };

    void TranslateMouse(const wxEvent& event, UINT* pFlags, CPoint* pPoint) const;
    wxSize ClientSizeBelowOrigin() const;

    wxEvent* m_pCurrentEvent = nullptr;
    wxSize m_sizeDrawingArea = wxDefaultSize;
    int m_nClientScale = 1;
    // The drawing area's stand-in for a screen reader, a child of the window; none
    // until the area is first described.
    wxWindow* m_pDrawingPicture = nullptr;
    std::map<UINT_PTR, std::unique_ptr<wxTimer>> m_timers;

    DECLARE_MESSAGE_MAP(CWnd)
};
