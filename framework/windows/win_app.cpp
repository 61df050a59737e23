// SPDX-License-Identifier: MIT
#include "windows/win_app.h"

#include "windows/win_app_testing.h"
#include "windows/wnd.h"

#include "core/message_box.h"

#include <wx/app.h>
#include <wx/init.h>
#include <wx/msgdlg.h>
#include <wx/utils.h>

#include <cstdio>
#include <cstdlib>

namespace
{

CWinApp* g_pApp = nullptr;

} // namespace

void ShowProgramMessageBox(const std::wstring& strText)
{
    // Echoed for whoever started the program from a terminal (and for its tests).
    EchoMessageToStderr(strText);
    wxWindow* pParent = nullptr;
    if (CWinApp* pApp = AfxGetApp(); pApp && pApp->m_pMainWnd)
        pParent = pApp->m_pMainWnd->GetSafeHwnd();
    if (pParent && !pParent->IsShown())
        pParent = nullptr;
    wxMessageBox(wxString(strText), wxTheApp ? wxTheApp->GetAppDisplayName() : wxString(),
                 wxOK | wxCENTRE, pParent);
}

CWinApp::CWinApp(const wchar_t*)
{
    g_pApp = this;
}

CWinApp::~CWinApp()
{
    if (g_pApp == this)
        g_pApp = nullptr;
}

bool CWinApp::RunMainDialog()
{
    return false;
}

HICON CWinApp::LoadIcon(UINT nId) const
{
    return FindIconGroup(nId);
}

void CWinApp::BeginWaitCursor()
{
    ++m_nWaitCursor;
    wxBeginBusyCursor();
}

void CWinApp::RestoreWaitCursor()
{
    // A nested modal loop (a message box) may have put the arrow back.
    if (m_nWaitCursor > 0)
    {
        wxEndBusyCursor();
        wxBeginBusyCursor();
    }
}

void CWinApp::EndWaitCursor()
{
    if (m_nWaitCursor > 0)
    {
        --m_nWaitCursor;
        wxEndBusyCursor();
    }
}

CWinApp* AfxGetApp()
{
    return g_pApp;
}

bool StartToolkit(int argc, char** argv)
{
    // Drawing outside paint events needs X11; under Wayland GTK would refuse it.
    setenv("GDK_BACKEND", "x11", 0);
    // We draw with cairo alone, yet GDK loads OpenGL to choose its visuals, a third of
    // the start-up. GDK reads GDK_GL once, while it starts: it is set for that moment
    // only, and only when the person has not set it, so their environment stays theirs.
    const bool bSetGl = !std::getenv("GDK_GL");
    if (bSetGl)
        setenv("GDK_GL", "disable", 1);
    wxApp::SetInstance(new wxApp);
    const bool bStarted = wxEntryStart(argc, argv);
    if (bSetGl)
        unsetenv("GDK_GL");
    return bStarted;
}

void StopToolkit()
{
    wxEntryCleanup();
}

int AfxWinMain(int argc, char** argv, const ResourceTable* pResources)
{
    CWinApp* pApp = AfxGetApp();
    if (!pApp)
    {
        std::fprintf(stderr, "%s: no application object\n", argc > 0 ? argv[0] : "velantro");
        return 1;
    }
    if (!StartToolkit(argc, argv))
    {
        std::fprintf(stderr, "%s: cannot open the display (is DISPLAY set to a running X server?)\n",
                     argc > 0 ? argv[0] : "velantro");
        return 1;
    }
    SetResourceTable(pResources);
    MessageBoxHandler previous = SetMessageBoxHandler(ShowProgramMessageBox);
    if (pApp->RunMainDialog())
        wxTheApp->OnRun();
    pApp->m_pMainWnd = nullptr;
    SetMessageBoxHandler(previous);
    SetResourceTable(nullptr);
    StopToolkit();
    return 0;
}
