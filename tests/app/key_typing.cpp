// SPDX-License-Identifier: MIT
#include "key_typing.h"

#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

CKeyTyping::CKeyTyping() : m_pDisplay(XOpenDisplay(nullptr))
{
}

CKeyTyping::~CKeyTyping()
{
    if (m_pDisplay)
        XCloseDisplay(m_pDisplay);
}

bool CKeyTyping::Press(const std::string& strKeysym)
{
    const KeySym nKeysym = XStringToKeysym(strKeysym.c_str());
    const KeyCode nCode = m_pDisplay && nKeysym != NoSymbol ? XKeysymToKeycode(m_pDisplay, nKeysym) : 0;
    if (nCode == 0)
        return false;
    const bool bShift = XkbKeycodeToKeysym(m_pDisplay, nCode, 0, 0) != nKeysym;
    const KeyCode nShift = XKeysymToKeycode(m_pDisplay, XK_Shift_L);
    if (bShift)
        XTestFakeKeyEvent(m_pDisplay, nShift, True, CurrentTime);
    XTestFakeKeyEvent(m_pDisplay, nCode, True, CurrentTime);
    XTestFakeKeyEvent(m_pDisplay, nCode, False, CurrentTime);
    if (bShift)
        XTestFakeKeyEvent(m_pDisplay, nShift, False, CurrentTime);
    XSync(m_pDisplay, False);
    return true;
}

bool CKeyTyping::Type(const std::string& strText)
{
    // Letters and digits are keysyms of their own name; the signs of chord names are not.
    const auto keysym = [](char c) -> std::string {
        switch (c)
        {
        case '#': return "numbersign";
        case '/': return "slash";
        case ' ': return "space";
        default: return std::string(1, c);
        }
    };
    for (const char c : strText)
        if (!Press(keysym(c)))
            return false;
    return true;
}
