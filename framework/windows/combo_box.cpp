// SPDX-License-Identifier: MIT
#include "windows/combo_box.h"

#include <wx/combobox.h>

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
