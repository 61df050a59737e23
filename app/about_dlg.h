// SPDX-License-Identifier: MIT
#pragma once

#include "windows/dialog.h"

// The About box: the framework's defaults run it, its OK button ends it.
class CAboutDlg : public CDialog
{
public:
    CAboutDlg();
    ~CAboutDlg() override;

protected:
    // Exchanges nothing beyond the framework's own: kept for the designed dialog's shape.
    void ExchangeData(CDataExchange* pDX) override;

    DECLARE_MESSAGE_MAP(CAboutDlg)
};
