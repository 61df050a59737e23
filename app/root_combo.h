// SPDX-License-Identifier: MIT
#pragma once

#include "windows/combo_box.h"

// The root selector: a plain combo box.
class CRootCombo : public CComboBox
{
public:
    ~CRootCombo() override;

protected:
    void OnLButtonDown(UINT nFlags, CPoint point);

    DECLARE_MESSAGE_MAP(CRootCombo)
};
