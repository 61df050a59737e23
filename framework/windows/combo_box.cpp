// SPDX-License-Identifier: MIT
#include "windows/combo_box.h"

#include <wx/combobox.h>

#include <algorithm>

BEGIN_MESSAGE_MAP(CComboBox, CWnd)
END_MESSAGE_MAP()

int CComboBox::GetLBText(int nIndex, std::wstring& rString) const
{
    rString.clear();
    auto* pCombo = dynamic_cast<wxComboBox*>(m_pWnd);
    if (!pCombo || nIndex < 0 || static_cast<unsigned>(nIndex) >= pCombo->GetCount())
        return static_cast<int>(CB_ERR);
    rString = pCombo->GetString(nIndex).ToStdWstring();
    return static_cast<int>(rString.size());
}

int CComboBox::FindStringExact(int nIndexStart, const std::wstring& strFind) const
{
    auto* pCombo = dynamic_cast<wxComboBox*>(m_pWnd);
    const int nCount = pCombo ? static_cast<int>(pCombo->GetCount()) : 0;
    for (int i = std::max(nIndexStart + 1, 0); i < nCount; ++i)
        if (pCombo->GetString(i).ToStdWstring() == strFind)
            return i;
    return static_cast<int>(CB_ERR);
}
