// SPDX-License-Identifier: MIT
#pragma once

#include "windows/wnd.h"

class CDialog;

// The bar along the top of a dialog that carries its menu bar as drop-down buttons
// and, for a dialog whose caption has an OK button, that OK button at its right end.
class CCommandBar : public CWnd
{
public:
    bool Create(CWnd* pParentWnd, DWORD dwStyle, UINT nId);
    // Builds the buttons from the menu bar definition nId (words: menu number, button
    // count, then seven words per button) and the popups of that menu.
    bool InsertMenuBar(UINT nId);

    int GetHeight() const { return m_nHeight; }

private:
    void AddOkButton();
    void Arrange();

    CDialog* m_pDialog = nullptr;
    int m_nHeight = 0;
};
