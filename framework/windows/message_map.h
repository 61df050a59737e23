// SPDX-License-Identifier: MIT
#pragma once

#include "windows/command_id.h"

#include <wx/event.h>
#include <wx/textctrl.h> // wxEVT_TEXT_ENTER
#include <wx/timer.h>    // wxEVT_TIMER

// Message maps are wx event tables. A class declares its map with
// DECLARE_MESSAGE_MAP(ThisClass); entries name the handler, whose arguments are those
// of the message (none, or key-state flags and a client point). An event that no map
// handles, or whose handler calls Default(), gets the toolkit's own processing.
// Unlike MFC's: DECLARE_MESSAGE_MAP names the class, the ON_WM_ entries name their
// handler, and only the entries below exist.

#define DECLARE_MESSAGE_MAP(theClass)                                                    \
protected:                                                                               \
    using ThisClass = theClass;                                                          \
    wxDECLARE_EVENT_TABLE();

#define BEGIN_MESSAGE_MAP(theClass, baseClass) wxBEGIN_EVENT_TABLE(theClass, baseClass)
#define END_MESSAGE_MAP() wxEND_EVENT_TABLE()

#define VELANTRO_ENTRY(evt, id, thunk, fn)                                               \
    wx__DECLARE_EVT1(evt, id,                                                            \
                     static_cast<wxObjectEventFunction>(                                 \
                         &ThisClass::thunk<ThisClass, &ThisClass::fn>))

// Window messages.
#define ON_WM_CLOSE(fn) VELANTRO_ENTRY(wxEVT_CLOSE_WINDOW, wxID_ANY, CallPlain, fn)
#define ON_WM_PAINT(fn) VELANTRO_ENTRY(wxEVT_PAINT, wxID_ANY, CallPlain, fn)
#define ON_WM_MOUSEMOVE(fn) VELANTRO_ENTRY(wxEVT_MOTION, wxID_ANY, CallMouse, fn)
#define ON_WM_LBUTTONDOWN(fn) VELANTRO_ENTRY(wxEVT_LEFT_DOWN, wxID_ANY, CallMouse, fn)
#define ON_WM_LBUTTONDBLCLK(fn) VELANTRO_ENTRY(wxEVT_LEFT_DCLICK, wxID_ANY, CallMouse, fn)
#define ON_WM_LBUTTONUP(fn) VELANTRO_ENTRY(wxEVT_LEFT_UP, wxID_ANY, CallMouse, fn)
#define ON_WM_RBUTTONUP(fn) VELANTRO_ENTRY(wxEVT_RIGHT_UP, wxID_ANY, CallMouse, fn)
// The handler is given 0 and the client area's width and height (see CWnd::CallSize).
#define ON_WM_SIZE(fn) VELANTRO_ENTRY(wxEVT_SIZE, wxID_ANY, CallSize, fn)
// The handler is given the number of the window's timer (SetTimer) that elapsed.
#define ON_WM_TIMER(fn) VELANTRO_ENTRY(wxEVT_TIMER, wxID_ANY, CallTimer, fn)

// Control notifications, by control number.
#define ON_CBN_SELENDOK(id, fn) VELANTRO_ENTRY(wxEVT_COMBOBOX, WxIdFromCommand(id), CallPlain, fn)
#define ON_LBN_SELCHANGE(id, fn) VELANTRO_ENTRY(wxEVT_LISTBOX, WxIdFromCommand(id), CallPlain, fn)
// Enter in the text field of an editable combo box (no Windows notification: there the
// dialog's OK handler would ask where the focus is).
#define ON_CBN_EDITENTER(id, fn) VELANTRO_ENTRY(wxEVT_TEXT_ENTER, WxIdFromCommand(id), CallPlain, fn)
#define ON_BN_CLICKED(id, fn) VELANTRO_ENTRY(wxEVT_BUTTON, WxIdFromCommand(id), CallPlain, fn)

// A command comes from a menu item, an accelerator or a push button of that number.
#define ON_COMMAND(id, fn)                                                               \
    VELANTRO_ENTRY(wxEVT_MENU, WxIdFromCommand(id), CallPlain, fn)                       \
    VELANTRO_ENTRY(wxEVT_BUTTON, WxIdFromCommand(id), CallPlain, fn)
// Commands nFirst to nLast of one band (all below 32767, or all from it to 0xFFFF, in
// one 0x4000 block), from menu items or accelerators: the handler is given the command.
#define ON_COMMAND_RANGE(first, last, fn)                                               \
    wx__DECLARE_EVT2(wxEVT_MENU, WxIdFromCommand(first), WxIdFromCommand(last),          \
                     static_cast<wxObjectEventFunction>(&ThisClass::CallCommand<ThisClass, first, &ThisClass::fn>))
