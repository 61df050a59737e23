// SPDX-License-Identifier: MIT
#pragma once

#include "windows/combo_box.h"

// The root selector: a plain combo box.
class CRootCombo : public CComboBox
{
public:
    ~CRootCombo() override;

protected:
    // Passes the tap on unchanged: the handler keeps the designed message map's shape.
    void OnLButtonDown(UINT nFlags, CPoint point);

    DECLARE_MESSAGE_MAP(CRootCombo)
};
