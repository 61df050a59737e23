// SPDX-License-Identifier: MIT
#pragma once

#include "windows/wnd.h"

#include <string>

// Unlike MFC's CComboBox: only the calls below, and GetLBText fills a std::wstring.
class CComboBox : public CWnd
{
public:
    int GetCurSel() { return static_cast<int>(SendMessageW(CB_GETCURSEL)); }
    int GetCount() { return static_cast<int>(SendMessageW(CB_GETCOUNT)); }
    // The item's text, or CB_ERR and the empty text for an index out of range.
    int GetLBText(int nIndex, std::wstring& rString) const;
    int SetCurSel(int nSelect) { return static_cast<int>(SendMessageW(CB_SETCURSEL, static_cast<WPARAM>(nSelect))); }
    // The first item after nIndexStart (-1: from the top) whose whole text is strFind,
    // case counting; CB_ERR when there is none.
    int FindStringExact(int nIndexStart, const std::wstring& strFind) const;

    DECLARE_MESSAGE_MAP(CComboBox)
};
