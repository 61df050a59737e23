// SPDX-License-Identifier: MIT
#include "windows/dialog.h"

#include "windows/control_rects.h"
#include "windows/data_exchange.h"
#include "windows/pointer_motion.h"
#include "windows/win_app.h"

#include <gtk/gtk.h>
#include <wx/button.h>
#include <wx/combobox.h>
#include <wx/dialog.h>
#include <wx/display.h>
#include <wx/listbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <algorithm>

BEGIN_MESSAGE_MAP(CDialog, CWnd)
    ON_WM_CLOSE(OnClose)
    ON_COMMAND(IDOK, OnOK)
    ON_COMMAND(IDCANCEL, OnCancel)
    EVT_CHAR_HOOK(CDialog::OnCharHook)
    EVT_LISTBOX_DCLICK(wxID_ANY, CDialog::OnListDoubleClick)
END_MESSAGE_MAP()

namespace
{

wxWindow* CreateItem(wxDialog* pDialog, const DialogItemTemplate& item)
{
    const wxPoint pos = pDialog->ConvertDialogToPixels(wxPoint(item.x, item.y));
    const wxSize size = pDialog->ConvertDialogToPixels(wxSize(item.cx, item.cy));
    const int nId = item.nId == IDC_STATIC ? wxID_ANY : WxIdFromCommand(item.nId);
    const wxString strText(item.pszText ? item.pszText : L"");
    wxWindow* pItem = nullptr;
    switch (item.kind)
    {
    case ControlKind::Button: {
        auto* pButton = new wxButton(pDialog, nId, strText, pos, size);
        if (item.dwStyle & BS_DEFPUSHBUTTON)
            pButton->SetDefault();
        pItem = pButton;
        break;
    }
    case ControlKind::Edit:
        pItem = new wxTextCtrl(pDialog, nId, strText, pos, size);
        break;
    case ControlKind::ComboBox: {
        // The template's height is that of the dropped list; the toolkit sizes the box.
        long nStyle = wxCB_DROPDOWN;
        if ((item.dwStyle & CBS_DROPDOWNLIST) == CBS_DROPDOWNLIST)
            nStyle = wxCB_READONLY;
        if (item.dwStyle & CBS_SORT)
            nStyle |= wxCB_SORT;
        pItem = new wxComboBox(pDialog, nId, wxEmptyString, pos, wxSize(size.x, -1), 0,
                               nullptr, nStyle);
        break;
    }
    case ControlKind::ListBox:
        pItem = new wxListBox(pDialog, nId, pos, size, 0, nullptr,
                              wxLB_SINGLE | ((item.dwStyle & LBS_SORT) ? wxLB_SORT : 0));
        break;
    case ControlKind::Static:
        pItem = new wxStaticText(pDialog, nId, strText, pos, size);
        break;
    }
    if (!(item.dwStyle & WS_VISIBLE))
        pItem->Hide();
    if (item.dwStyle & WS_DISABLED)
        pItem->Disable();
    return pItem;
}

} // namespace

CDialog::CDialog(UINT nIDTemplate) : m_nIDTemplate(nIDTemplate)
{
}

CDialog::~CDialog()
{
    Destroy();
}

int CDialog::DoModal()
{
    m_bEnded = false;
    m_nResult = -1;
    if (!Create())
    {
        Destroy();
        return -1;
    }
    if (InitDialog())
        SetInitialFocus();
    if (CWinApp* pApp = AfxGetApp(); pApp && pApp->m_pMainWnd == this)
        WriteControlRectsWhenShown(m_pDialog, m_ptClientOrigin.y);
    const int nResult = m_bEnded ? m_nResult : m_pDialog->ShowModal();
    Destroy();
    return nResult;
}

void CDialog::EndDialog(int nResult)
{
    m_nResult = nResult;
    m_bEnded = true;
    if (m_pDialog && m_pDialog->IsModal())
        m_pDialog->EndModal(nResult);
}

bool CDialog::UpdateData(bool bSaveAndValidate)
{
    CDataExchange dx(this, bSaveAndValidate);
    ExchangeData(&dx);
    return true;
}

void CDialog::AddBoundWindow(CWnd* pWnd)
{
    m_boundWindows.push_back(pWnd);
}

void CDialog::ReserveTopBand(int nHeight)
{
    if (!m_pDialog)
        return;
    for (wxWindow* pItem : m_templateWindows)
        pItem->Move(pItem->GetPosition() + wxPoint(0, nHeight));
    m_ptClientOrigin.y += nHeight;
    m_pDialog->SetClientSize(m_sizeContent + wxSize(0, m_ptClientOrigin.y));
    // Never smaller than the layout at scale 1.
    m_pDialog->SetMinClientSize(m_pDialog->GetClientSize());
}

bool CDialog::LoadAccelerators(UINT nId)
{
    m_pAccelerators = FindAcceleratorTable(nId);
    return m_pAccelerators != nullptr;
}

void CDialog::SetLayoutScale(int nScale)
{
    if (!m_pDialog || !m_pTemplate || nScale < 1)
        return;
    SetClientScale(nScale);
    for (std::size_t i = 0; i < m_templateWindows.size(); ++i)
    {
        const DialogItemTemplate& item = m_pTemplate->items[i];
        const wxPoint pos = m_pDialog->ConvertDialogToPixels(wxPoint(item.x, item.y));
        m_templateWindows[i]->Move(m_ptClientOrigin + pos * nScale);
    }
    m_pDialog->Refresh();
}

void CDialog::SizeForLayoutScale(int nScale)
{
    if (!m_pDialog)
        return;
    const int nWithin = std::clamp(nScale, 1, GetLargestLayoutScale());
    m_pDialog->SetClientSize(m_sizeContent * nWithin + wxSize(m_ptClientOrigin.x, m_ptClientOrigin.y));
    // A window that grew past the screen's edge comes back onto it.
    const wxRect work = WorkArea();
    wxRect frame = m_pDialog->GetRect();
    frame.x = std::max(work.x, std::min(frame.x, work.GetRight() + 1 - frame.width));
    frame.y = std::max(work.y, std::min(frame.y, work.GetBottom() + 1 - frame.height));
    m_pDialog->Move(frame.GetPosition());
}

wxRect CDialog::WorkArea() const
{
    const int nDisplay = wxDisplay::GetFromWindow(m_pDialog);
    return wxDisplay(nDisplay == wxNOT_FOUND ? 0u : static_cast<unsigned>(nDisplay)).GetClientArea();
}

int CDialog::GetLargestLayoutScale() const
{
    if (!m_pDialog || m_sizeContent.x <= 0 || m_sizeContent.y <= 0)
        return 1;
    const wxRect work = WorkArea();
    // The frame around the client area takes its share of the screen.
    const wxSize frame = m_pDialog->GetSize() - m_pDialog->GetClientSize();
    const wxSize room = work.GetSize() - frame - wxSize(m_ptClientOrigin.x, m_ptClientOrigin.y);
    return std::max(1, std::min(room.x / m_sizeContent.x, room.y / m_sizeContent.y));
}

bool CDialog::InitDialog()
{
    UpdateData(false);
    return true;
}

void CDialog::ExchangeData(CDataExchange*)
{
}

void CDialog::OnOK()
{
    UpdateData(true);
    EndDialog(IDOK);
}

void CDialog::OnCancel()
{
    EndDialog(IDCANCEL);
}

void CDialog::OnClose()
{
    EndDialog(IDCANCEL);
}

bool CDialog::Create()
{
    m_pTemplate = FindDialogTemplate(m_nIDTemplate);
    if (!m_pTemplate)
        return false;
    m_pDialog = new wxDialog(nullptr, wxID_ANY, wxString(m_pTemplate->pszCaption), wxDefaultPosition,
                             wxDefaultSize, wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxRESIZE_BORDER);
    Attach(m_pDialog);
    // Drags are read motion by motion; none may be dropped.
    ReportEveryMotion(m_pDialog);
    m_ptClientOrigin = wxPoint(0, 0);
    for (const DialogItemTemplate& item : m_pTemplate->items)
        m_templateWindows.push_back(CreateItem(m_pDialog, item));
    // Only now: sized earlier, GTK stretches later children over the client area.
    m_sizeContent = m_pDialog->ConvertDialogToPixels(wxSize(m_pTemplate->cx, m_pTemplate->cy));
    m_pDialog->SetClientSize(m_sizeContent);
    m_pDialog->SetMinClientSize(m_sizeContent);
    return true;
}

void CDialog::Destroy()
{
    for (CWnd* pWnd : m_boundWindows)
        pWnd->Detach();
    m_boundWindows.clear();
    m_templateWindows.clear();
    m_pAccelerators = nullptr;
    SetClientScale(1);
    wxDialog* pDialog = m_pDialog;
    m_pDialog = nullptr;
    Detach();
    delete pDialog;
    m_ptClientOrigin = wxPoint(0, 0);
}

void CDialog::SetInitialFocus()
{
    for (std::size_t i = 0; i < m_templateWindows.size(); ++i)
    {
        const DWORD dwStyle = m_pTemplate->items[i].dwStyle;
        if ((dwStyle & WS_TABSTOP) && (dwStyle & WS_VISIBLE) && !(dwStyle & WS_DISABLED))
        {
            m_templateWindows[i]->SetFocus();
            return;
        }
    }
}

void CDialog::OnCharHook(wxKeyEvent& event)
{
    int nCommand = 0;
    switch (event.GetKeyCode())
    {
    case WXK_RETURN:
    case WXK_NUMPAD_ENTER:
        if (EnterOnFocus())
            return;
        nCommand = IDOK;
        break;
    case WXK_ESCAPE:
        nCommand = IDCANCEL;
        break;
    default:
        nCommand = static_cast<int>(AcceleratorCommand(event));
        if (nCommand == 0)
        {
            event.Skip();
            return;
        }
        break;
    }
    SendCommand(nCommand);
}

UINT CDialog::AcceleratorCommand(const wxKeyEvent& event) const
{
    if (!m_pAccelerators)
        return 0;
    // The toolkit's key code as the virtual key of the same key.
    const int nCode = event.GetKeyCode();
    WORD key = 0;
    if ((nCode >= 'A' && nCode <= 'Z') || (nCode >= '0' && nCode <= '9'))
        key = static_cast<WORD>(nCode);
    else if (nCode >= WXK_F1 && nCode <= WXK_F24)
        key = static_cast<WORD>(0x70 + (nCode - WXK_F1));
    else if (nCode == '=' || nCode == '+')
        key = VK_OEM_PLUS;
    else if (nCode == '-' || nCode == '_')
        key = VK_OEM_MINUS;
    else if (nCode == WXK_NUMPAD_ADD)
        key = VK_ADD;
    else if (nCode == WXK_NUMPAD_SUBTRACT)
        key = VK_SUBTRACT;
    else if (nCode >= WXK_NUMPAD0 && nCode <= WXK_NUMPAD9)
        key = static_cast<WORD>(VK_NUMPAD0 + (nCode - WXK_NUMPAD0));
    if (key == 0)
        return 0;
    const BYTE fMods = (event.ShiftDown() ? FSHIFT : 0) | (event.ControlDown() ? FCONTROL : 0) |
                       (event.AltDown() ? FALT : 0);
    for (const AcceleratorEntry& entry : m_pAccelerators->entries)
        if (entry.key == key && (entry.fVirt & (FSHIFT | FCONTROL | FALT)) == fMods)
            return entry.cmd;
    return 0;
}

void CDialog::SendCommand(int nCommand)
{
    wxCommandEvent command(wxEVT_MENU, WxIdFromCommand(nCommand));
    command.SetEventObject(m_pDialog);
    ProcessEvent(command);
}

void CDialog::OnListDoubleClick(wxCommandEvent& event)
{
    // wx takes Enter in a list box for a double click on its selection, before the dialog
    // sees the key: Enter there is the OK command too. A real double click stays the list's.
    GdkEvent* pEvent = gtk_get_current_event();
    const bool bKey = pEvent && pEvent->type == GDK_KEY_PRESS;
    if (pEvent)
        gdk_event_free(pEvent);
    if (bKey)
        SendCommand(IDOK);
    else
        event.Skip();
}

wxWindow* CDialog::FocusedControl() const
{
    if (wxWindow* pFocus = wxWindow::FindFocus(); pFocus && wxGetTopLevelParent(pFocus) == m_pDialog)
        return pFocus;
    // wx tracks only the widget of a control that it focuses itself; the toolkit may hold
    // the focus in another part of one, as in a combo box's arrow button after a click.
    GtkWidget* pWidget = m_pDialog ? gtk_window_get_focus(GTK_WINDOW(m_pDialog->GetHandle())) : nullptr;
    for (wxWindow* pItem : m_templateWindows)
        if (pWidget && (pWidget == pItem->GetHandle() || gtk_widget_is_ancestor(pWidget, pItem->GetHandle())))
            return pItem;
    return nullptr;
}

bool CDialog::EnterOnFocus()
{
    wxWindow* pFocus = FocusedControl();
    if (!pFocus)
        return false;
    // A focused push button is pressed, as a click would press it.
    if (auto* pButton = dynamic_cast<wxButton*>(pFocus))
    {
        wxCommandEvent click(wxEVT_BUTTON, pButton->GetId());
        click.SetEventObject(pButton);
        pButton->ProcessWindowEvent(click);
        return true;
    }
    // The text typed into an editable combo box goes to its owner's map when the map
    // takes it; otherwise Enter is the OK command as elsewhere.
    if (auto* pCombo = dynamic_cast<wxComboBox*>(pFocus); pCombo && !pCombo->HasFlag(wxCB_READONLY))
    {
        wxCommandEvent enter(wxEVT_TEXT_ENTER, pCombo->GetId());
        enter.SetEventObject(pCombo);
        enter.SetString(pCombo->GetValue());
        return pCombo->ProcessWindowEvent(enter);
    }
    return false;
}
