// SPDX-License-Identifier: MIT
#include "windows/menu.h"

#include "windows/command_id.h"
#include "windows/wnd.h"

#include <wx/menu.h>
#include <wx/window.h>

wxMenu* BuildPopupMenu(const MenuPopupTemplate& popup, const std::set<UINT>& checked)
{
    auto* pMenu = new wxMenu;
    for (const MenuItemTemplate& item : popup.items)
    {
        const int nId = WxIdFromCommand(static_cast<int>(item.nCommand));
        if (item.pSubMenu)
            pMenu->AppendSubMenu(BuildPopupMenu(*item.pSubMenu, checked), wxString(item.pszText));
        else if (item.nCommand == 0)
            pMenu->AppendSeparator();
        else if (checked.contains(item.nCommand))
            pMenu->AppendCheckItem(nId, wxString(item.pszText))->Check(true);
        else
            pMenu->Append(nId, wxString(item.pszText));
    }
    return pMenu;
}

CMenu::~CMenu()
{
    DestroyMenu();
}

bool CMenu::LoadMenu(UINT nId)
{
    DestroyMenu();
    m_pTemplate = FindMenuTemplate(nId);
    return m_pTemplate != nullptr;
}

bool CMenu::DestroyMenu()
{
    delete m_pSubMenu;
    m_pSubMenu = nullptr;
    const bool bHad = m_pTemplate || m_pPopup;
    m_pTemplate = nullptr;
    m_pPopup = nullptr;
    m_checked.clear();
    return bHad;
}

CMenu* CMenu::GetSubMenu(int nPos)
{
    if (!m_pTemplate || nPos < 0 || static_cast<std::size_t>(nPos) >= m_pTemplate->popups.size())
        return nullptr;
    delete m_pSubMenu;
    m_pSubMenu = new CMenu;
    m_pSubMenu->m_pPopup = &m_pTemplate->popups[nPos];
    return m_pSubMenu;
}

bool CMenu::TrackPopupMenu(UINT, int x, int y, CWnd* pWnd)
{
    wxWindow* pOwner = pWnd ? pWnd->GetSafeHwnd() : nullptr;
    if (!m_pPopup || !pOwner)
        return false;
    wxMenu* pMenu = BuildPopupMenu(*m_pPopup, m_checked);
    pOwner->PopupMenu(pMenu, pOwner->ScreenToClient(wxPoint(x, y)));
    delete pMenu;
    return true;
}

UINT CMenu::CheckMenuItem(UINT nIDCheckItem, UINT nCheck)
{
    const UINT nWas = m_checked.contains(nIDCheckItem) ? MF_CHECKED : MF_UNCHECKED;
    if (nCheck & MF_CHECKED)
        m_checked.insert(nIDCheckItem);
    else
        m_checked.erase(nIDCheckItem);
    return nWas;
}
