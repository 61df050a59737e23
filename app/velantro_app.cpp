// SPDX-License-Identifier: MIT
#include "velantro_app.h"

#include "velantro_dlg.h"

CVelantroApp::CVelantroApp() : CWinApp(nullptr)
{
}

CVelantroApp::~CVelantroApp() = default;

bool CVelantroApp::RunMainDialog()
{
    CVelantroDlg dlg;
    m_pMainWnd = &dlg;
    dlg.DoModal();
    m_pMainWnd = nullptr;
    return false;
}
