// SPDX-License-Identifier: MIT
#pragma once

#include <string>

class CDialog;
class CWnd;

// One data exchange: from controls to members when bSaveAndValidate, else the other way.
// Unlike MFC's, nothing is validated, so an exchange never fails; text is a std::wstring.
class CDataExchange
{
public:
    CDataExchange(CDialog* pDlgWnd, bool bSaveAndValidate);

    CDialog* m_pDlgWnd;
    bool m_bSaveAndValidate;
};

// Binds control nIDC of the dialog to rControl, on the first exchange only.
void DDX_Control(CDataExchange* pDX, int nIDC, CWnd& rControl);
// Exchanges the text of edit control nIDC with value.
void DDX_Text(CDataExchange* pDX, int nIDC, std::wstring& value);
