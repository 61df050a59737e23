// SPDX-License-Identifier: MIT
#pragma once

#include "windows/wnd.h"

// The list box has no message map of its own: its subclasses build on CWnd's. Unlike
// MFC's CListBox it offers only the calls below; the rest go through SendMessageW.
class CListBox : public CWnd
{
public:
    int GetCurSel() { return static_cast<int>(SendMessageW(LB_GETCURSEL)); }
    int GetCount() { return static_cast<int>(SendMessageW(LB_GETCOUNT)); }
};
