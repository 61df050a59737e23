// SPDX-License-Identifier: MIT
#include "chord_list_box.h"

BEGIN_MESSAGE_MAP(CChordListBox, CWnd)
    ON_WM_LBUTTONDOWN(OnLButtonDown)
END_MESSAGE_MAP()

CChordListBox::~CChordListBox() = default;

void CChordListBox::OnLButtonDown(UINT nFlags, CPoint point)
{
    CListBox::OnLButtonDown(nFlags, point);
}
