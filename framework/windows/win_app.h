// SPDX-License-Identifier: MIT
#pragma once

#include "windows/resource_table.h"

class CWnd;

// The one application object of the program. Unlike MFC's CWinApp: RunMainDialog
// stands for InitInstance and true from it runs the toolkit's loop, not a Windows
// message loop; LoadIcon gives the icon group of the resource table; AfxWinMain is
// called by the program's main with its resource table.
class CWinApp
{
public:
    explicit CWinApp(const wchar_t* pszAppName = nullptr);
    CWinApp(const CWinApp&) = delete;
    CWinApp& operator=(const CWinApp&) = delete;
    virtual ~CWinApp();

    // Called once after start-up; true would enter a message loop, false ends the program.
    virtual bool RunMainDialog();

    HICON LoadIcon(UINT nId) const;

    void BeginWaitCursor();
    void RestoreWaitCursor();
    void EndWaitCursor();

    CWnd* m_pMainWnd = nullptr;

private:
    int m_nWaitCursor = 0;
};

CWinApp* AfxGetApp();

// The program's entry: brings up the toolkit on the X11 display, installs pResources and
// the modal message box, runs the application object. 0 on its normal paths; non-zero
// with one line on standard error when there is no display or no application object.
int AfxWinMain(int argc, char** argv, const ResourceTable* pResources);
