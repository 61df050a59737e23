// SPDX-License-Identifier: MIT
#include "windows/menu.h"

#include "windows/command_id.h"
#include "windows/wnd.h"

#include <wx/menu.h>
#include <wx/window.h>

wxMenu* BuildPopupMenu(const MenuPopupTemplate& popup)
{
    auto* pMenu = new wxMenu;
    for (const MenuItemTemplate& item : popup.items)
        pMenu->Append(WxIdFromCommand(static_cast<int>(item.nCommand)), wxString(item.pszText));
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
    wxMenu* pMenu = BuildPopupMenu(*m_pPopup);
    pOwner->PopupMenu(pMenu, pOwner->ScreenToClient(wxPoint(x, y)));
    delete pMenu;
    return true;
}
