#include "wnd.h"

#include "resource_table.h"
#include "window_dc.h"

#include <wx/combobox.h>
#include <wx/iconbndl.h>
#include <wx/listbox.h>
#include <wx/toplevel.h>
#include <wx/window.h>

BEGIN_MESSAGE_MAP(CWnd, wxEvtHandler)
END_MESSAGE_MAP()

namespace
{

const wchar_t* TextParam(LPARAM lParam)
{
    const auto* psz = reinterpret_cast<const wchar_t*>(lParam);
    return psz ? psz : L"";
}

// Selection messages of both item lists answer -1 for none or out of range.
template <class TList>
LRESULT SetListSelection(TList* pList, WPARAM wParam)
{
    const auto nIndex = static_cast<int>(static_cast<LPARAM>(wParam));
    if (nIndex < 0 || static_cast<unsigned>(nIndex) >= pList->GetCount())
    {
        pList->SetSelection(wxNOT_FOUND);
        return -1;
    }
    pList->SetSelection(nIndex);
    return nIndex;
}

LRESULT ComboMessage(wxComboBox* pCombo, UINT nMsg, WPARAM wParam, LPARAM lParam)
{
    switch (nMsg)
    {
    case CB_RESETCONTENT:
        pCombo->Clear();
        return 0;
    case CB_ADDSTRING:
        return pCombo->Append(wxString(TextParam(lParam)));
    case CB_SETCURSEL:
        return SetListSelection(pCombo, wParam);
    case CB_GETCURSEL:
        return pCombo->GetSelection();
    case CB_GETCOUNT:
        return pCombo->GetCount();
    default:
        return 0;
    }
}

LRESULT ListMessage(wxListBox* pList, UINT nMsg, WPARAM wParam, LPARAM lParam)
{
    switch (nMsg)
    {
    case LB_RESETCONTENT:
        pList->Clear();
        return 0;
    case LB_ADDSTRING:
        return pList->Append(wxString(TextParam(lParam)));
    case LB_SETCURSEL:
        return SetListSelection(pList, wParam);
    case LB_GETCURSEL:
        return pList->GetSelection();
    case LB_GETCOUNT:
        return pList->GetCount();
    default:
        return 0;
    }
}

void SetIcon(wxTopLevelWindow* pFrame, WPARAM nKind, HICON hIcon)
{
    if (!hIcon)
        return;
    const int nWanted = nKind == ICON_BIG ? 32 : 16;
    wxIconBundle icons = pFrame->GetIcons();
    for (const IconImage& image : hIcon->images)
        if (image.nSize == nWanted)
            icons.AddIcon(wxIcon(image.ppszXpm));
    pFrame->SetIcons(icons);
}

} // namespace

CWnd::CWnd() = default;

CWnd::~CWnd()
{
    Detach();
}

void CWnd::Attach(wxWindow* pWnd)
{
    Detach();
    m_pWnd = pWnd;
    if (m_pWnd)
        m_pWnd->PushEventHandler(this);
}

void CWnd::Detach()
{
    if (!m_pWnd)
        return;
    m_pWnd->RemoveEventHandler(this);
    m_pWnd = nullptr;
}

wxWindow* CWnd::GetDlgItem(int nId) const
{
    return m_pWnd ? m_pWnd->FindWindow(WxIdFromCommand(nId)) : nullptr;
}

LRESULT CWnd::SendMessageW(UINT nMsg, WPARAM wParam, LPARAM lParam)
{
    if (auto* pCombo = dynamic_cast<wxComboBox*>(m_pWnd))
        return ComboMessage(pCombo, nMsg, wParam, lParam);
    if (auto* pList = dynamic_cast<wxListBox*>(m_pWnd))
        return ListMessage(pList, nMsg, wParam, lParam);
    if (auto* pFrame = dynamic_cast<wxTopLevelWindow*>(m_pWnd); pFrame && nMsg == WM_SETICON)
        SetIcon(pFrame, wParam, reinterpret_cast<HICON>(lParam));
    return 0;
}

void CWnd::ClientToScreen(CPoint* pPoint) const
{
    if (!m_pWnd)
        return;
    const wxPoint pt = m_pWnd->ClientToScreen(wxPoint(pPoint->x, pPoint->y) + m_ptClientOrigin);
    pPoint->x = pt.x;
    pPoint->y = pt.y;
}

void CWnd::CenterWindow()
{
    if (m_pWnd)
        m_pWnd->Centre(wxBOTH | wxCENTRE_ON_SCREEN);
}

CDC* CWnd::GetDC()
{
    return m_pWnd ? new CWindowDC(m_pWnd, m_ptClientOrigin) : nullptr;
}

void CWnd::ReleaseDC(CDC* pDC)
{
    delete pDC;
}

void CWnd::Default()
{
    if (m_pCurrentEvent)
        m_pCurrentEvent->Skip();
}

void CWnd::OnClose()
{
    Default();
}

void CWnd::OnPaint()
{
    Default();
}

void CWnd::OnMouseMove(UINT, CPoint)
{
    Default();
}

void CWnd::OnLButtonDown(UINT, CPoint)
{
    Default();
}

void CWnd::OnLButtonUp(UINT, CPoint)
{
    Default();
}

CWnd::CurrentEvent::CurrentEvent(CWnd* pWnd, wxEvent& event)
    : m_pOwner(pWnd), m_pPrevious(pWnd->m_pCurrentEvent)
{
    event.Skip(false);
    m_pOwner->m_pCurrentEvent = &event;
}

CWnd::CurrentEvent::~CurrentEvent()
{
    m_pOwner->m_pCurrentEvent = m_pPrevious;
}

void CWnd::TranslateMouse(const wxEvent& event, UINT* pFlags, CPoint* pPoint) const
{
    const auto& mouse = static_cast<const wxMouseEvent&>(event);
    UINT nFlags = 0;
    if (mouse.LeftIsDown())
        nFlags |= MK_LBUTTON;
    if (mouse.RightIsDown())
        nFlags |= MK_RBUTTON;
    if (mouse.ShiftDown())
        nFlags |= MK_SHIFT;
    if (mouse.ControlDown())
        nFlags |= MK_CONTROL;
    *pFlags = nFlags;
    const wxPoint pt = mouse.GetPosition() - m_ptClientOrigin;
    pPoint->x = pt.x;
    pPoint->y = pt.y;
}
