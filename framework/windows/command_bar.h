// SPDX-License-Identifier: MIT
#pragma once

#include "windows/wnd.h"

class CDialog;

// The bar along the top of a dialog that carries its menu bar as drop-down buttons
// and, for a dialog whose caption has an OK button, that OK button at its right end.
// Unlike Windows CE's command bar it takes the dialog's room, moving the controls down
// (the client origin moves with them), of dwStyle reads only WS_VISIBLE, and of each
// button of a menu bar definition only its command, string and popup words.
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
