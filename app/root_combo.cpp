// SPDX-License-Identifier: MIT
#include "root_combo.h"

BEGIN_MESSAGE_MAP(CRootCombo, CComboBox)
    ON_WM_LBUTTONDOWN(OnLButtonDown)
END_MESSAGE_MAP()

CRootCombo::~CRootCombo() = default;

void CRootCombo::OnLButtonDown(UINT nFlags, CPoint point)
{
    CComboBox::OnLButtonDown(nFlags, point);
}
