// SPDX-License-Identifier: MIT
#include "windows/command_bar.h"

#include "windows/dialog.h"
#include "windows/menu.h"
#include "windows/resource_table.h"

#include <wx/button.h>
#include <wx/panel.h>
#include <wx/sizer.h>

namespace
{

constexpr std::size_t kWordsPerButton = 7;

} // namespace

bool CCommandBar::Create(CWnd* pParentWnd, DWORD dwStyle, UINT nId)
{
    m_pDialog = dynamic_cast<CDialog*>(pParentWnd);
    if (!m_pDialog || !m_pDialog->GetSafeHwnd() || GetSafeHwnd())
        return false;
    auto* pPanel = new wxPanel(m_pDialog->GetSafeHwnd(), WxIdFromCommand(static_cast<int>(nId)),
                               wxPoint(0, 0));
    pPanel->SetSizer(new wxBoxSizer(wxHORIZONTAL));
    Attach(pPanel);
    m_pDialog->AddBoundWindow(this);
    if (!(dwStyle & WS_VISIBLE))
        pPanel->Hide();
    if (const DialogTemplate* pTemplate = m_pDialog->GetTemplate();
        pTemplate && (pTemplate->dwExStyle & WS_EX_CAPTIONOKBTN))
        AddOkButton();
    Arrange();
    return true;
}

bool CCommandBar::InsertMenuBar(UINT nId)
{
    const WordResource* pBar = FindWordResource(nId);
    if (!m_pWnd || !pBar || pBar->words.size() < 2)
        return false;
    const MenuTemplate* pMenu = FindMenuTemplate(pBar->words[0]);
    const std::size_t nButtons = pBar->words[1];
    if (!pMenu || pBar->words.size() < 2 + nButtons * kWordsPerButton)
        return false;
    wxSizer* pSizer = m_pWnd->GetSizer();
    std::size_t nInserted = 0; // before the OK button and its spacer
    for (std::size_t i = 0; i < nButtons; ++i)
    {
        const auto button = pBar->words.subspan(2 + i * kWordsPerButton, kWordsPerButton);
        const std::size_t nPopup = button[6];
        if (nPopup >= pMenu->popups.size())
            continue;
        auto* pButton = new wxButton(m_pWnd, WxIdFromCommand(button[1]),
                                     wxString(AfxLoadString(button[4])), wxDefaultPosition,
                                     wxDefaultSize, wxBU_EXACTFIT);
        const UINT nMenu = pMenu->nId;
        CDialog* pDialog = m_pDialog;
        // The button opens its popup below itself; the command goes to the dialog.
        pButton->Bind(wxEVT_BUTTON, [pButton, nMenu, nPopup, pDialog](wxCommandEvent&) {
            CMenu menu;
            if (!menu.LoadMenu(nMenu))
                return;
            const wxPoint pt = pButton->GetScreenPosition() + wxPoint(0, pButton->GetSize().y);
            if (CMenu* pItems = menu.GetSubMenu(static_cast<int>(nPopup)))
                pItems->TrackPopupMenu(TPM_LEFTALIGN, pt.x, pt.y, pDialog);
        });
        pSizer->Insert(nInserted++, pButton, 0, wxALL, 0);
    }
    Arrange();
    return true;
}

void CCommandBar::AddOkButton()
{
    wxSizer* pSizer = m_pWnd->GetSizer();
    pSizer->AddStretchSpacer();
    pSizer->Add(new wxButton(m_pWnd, WxIdFromCommand(IDOK), wxT("OK"), wxDefaultPosition,
                             wxDefaultSize, wxBU_EXACTFIT),
                0, wxALL, 0);
}

void CCommandBar::Arrange()
{
    const int nHeight = m_pWnd->IsShown() ? m_pWnd->GetSizer()->GetMinSize().y : 0;
    m_pDialog->ReserveTopBand(nHeight - m_nHeight);
    m_nHeight = nHeight;
    m_pWnd->SetSize(0, 0, m_pDialog->GetSafeHwnd()->GetClientSize().x, nHeight);
    m_pWnd->Layout();
}
