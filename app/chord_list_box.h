// SPDX-License-Identifier: MIT
#pragma once

#include "windows/list_box.h"

// The chord list: a plain list box.
class CChordListBox : public CListBox
{
public:
    ~CChordListBox() override;

protected:
    // Passes the tap on unchanged: the handler keeps the designed message map's shape.
    void OnLButtonDown(UINT nFlags, CPoint point);

    DECLARE_MESSAGE_MAP(CChordListBox)
};
