// SPDX-License-Identifier: MIT
#pragma once

#include "windows/wnd.h"

#include <string>

class wxStaticText;

// A few lines of text that a window shows over part of its client area after an action
// that did nothing (a name it could not find), until it is hidden. Its label is made on
// first show, so a window that never shows one has no extra control; the window owns
// and destroys the label.
class CStatusText
{
public:
    // Shows strText in the room from ptTopLeft (in pParent's client coordinates) to the
    // first shown control right of it and the first below it, wrapped to that width.
    void Show(CWnd& parent, CPoint ptTopLeft, const std::wstring& strText);
    void Hide();

private:
    wxStaticText* m_pLabel = nullptr;
};
