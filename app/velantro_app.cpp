// SPDX-License-Identifier: MIT
#include "velantro_app.h"

#include "velantro_dlg.h"

#include <velantro_version.h>

#include <cstdio>
#include <cstring>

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

bool IsVersionRequest(int argc, char** argv)
{
    return argc == 2 && std::strcmp(argv[1], "--version") == 0;
}

int PrintVersion()
{
    const bool bWritten = std::printf("velantro %s\n", VELANTRO_VERSION) > 0;
    return bWritten && std::fflush(stdout) == 0 ? 0 : 1;
}
