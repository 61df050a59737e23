// SPDX-License-Identifier: MIT
#pragma once

#include "windows/resource_table.h"

#include <set>

class CWnd;

// A menu loaded from a menu resource, or one popup of such a menu. Unlike MFC's CMenu:
// a popup from GetSubMenu lives until the next GetSubMenu or DestroyMenu; TrackPopupMenu
// ignores its flags (the point is always the top-left corner), and the command reaches
// the window before it returns, where on Windows it comes only after.
class CMenu
{
public:
    CMenu() = default;
    CMenu(const CMenu&) = delete;
    CMenu& operator=(const CMenu&) = delete;
    virtual ~CMenu();

    bool LoadMenu(UINT nId);
    bool DestroyMenu();
    // The popup at nPos, owned by this menu; null when there is none.
    CMenu* GetSubMenu(int nPos);
    // Shows this popup with its top-left corner at the screen point (x, y) and sends the
    // chosen command to pWnd before it returns.
    bool TrackPopupMenu(UINT nFlags, int x, int y, CWnd* pWnd);
    // Shows the item of that command checked (MF_CHECKED) or not, the next time this popup
    // is tracked; answers the state it had. Only MF_BYCOMMAND is understood.
    UINT CheckMenuItem(UINT nIDCheckItem, UINT nCheck);

private:
    const MenuTemplate* m_pTemplate = nullptr;
    const MenuPopupTemplate* m_pPopup = nullptr;
    CMenu* m_pSubMenu = nullptr;
    std::set<UINT> m_checked;
};

class wxMenu;
// The toolkit's menu holding a popup's items and their submenus, those of the checked
// commands shown checked, for the caller to delete.
wxMenu* BuildPopupMenu(const MenuPopupTemplate& popup, const std::set<UINT>& checked = {});
