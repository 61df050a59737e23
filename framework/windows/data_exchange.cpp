// SPDX-License-Identifier: MIT
#include "windows/data_exchange.h"

#include "windows/dialog.h"

#include <wx/textctrl.h>

CDataExchange::CDataExchange(CDialog* pDlgWnd, bool bSaveAndValidate)
    : m_pDlgWnd(pDlgWnd), m_bSaveAndValidate(bSaveAndValidate)
{
}

void DDX_Control(CDataExchange* pDX, int nIDC, CWnd& rControl)
{
    if (rControl.GetSafeHwnd())
        return;
    if (wxWindow* pItem = pDX->m_pDlgWnd->GetDlgItem(nIDC))
    {
        rControl.Attach(pItem);
        pDX->m_pDlgWnd->AddBoundWindow(&rControl);
    }
}

void DDX_Text(CDataExchange* pDX, int nIDC, std::wstring& value)
{
    auto* pEdit = dynamic_cast<wxTextCtrl*>(pDX->m_pDlgWnd->GetDlgItem(nIDC));
    if (!pEdit)
        return;
    if (pDX->m_bSaveAndValidate)
        value = pEdit->GetValue().ToStdWstring();
    else
        pEdit->ChangeValue(wxString(value));
}
