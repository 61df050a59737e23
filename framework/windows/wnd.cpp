// SPDX-License-Identifier: MIT
#include "windows/wnd.h"

#include "windows/resource_table.h"
#include "graphics_wx/window_dc.h"

#include <wx/combobox.h>
#include <wx/iconbndl.h>
#include <wx/listbox.h>
#include <wx/settings.h>
#include <wx/textentry.h>
#include <wx/timer.h>
#include <wx/toplevel.h>
#include <wx/window.h>

#include <algorithm>
#include <limits>

BEGIN_MESSAGE_MAP(CWnd, wxEvtHandler)
END_MESSAGE_MAP()

namespace
{

const wchar_t* TextParam(LPARAM lParam)
{
    const auto* psz = reinterpret_cast<const wchar_t*>(lParam);
    return psz ? psz : L"";
}

// The combo box and the list box answer the same item-list messages under their own
// numbers; a selection out of range selects none and answers -1.
struct ItemListMessages
{
    UINT nReset, nAdd, nSetSel, nGetSel, nCount;
};

constexpr ItemListMessages kComboMessages = {CB_RESETCONTENT, CB_ADDSTRING, CB_SETCURSEL,
                                             CB_GETCURSEL, CB_GETCOUNT};
constexpr ItemListMessages kListMessages = {LB_RESETCONTENT, LB_ADDSTRING, LB_SETCURSEL,
                                            LB_GETCURSEL, LB_GETCOUNT};

template <class TList>
LRESULT ItemListMessage(TList* pList, const ItemListMessages& codes, UINT nMsg, WPARAM wParam,
                        LPARAM lParam)
{
    if (nMsg == codes.nReset)
    {
        pList->Clear();
        return 0;
    }
    if (nMsg == codes.nAdd)
        return pList->Append(wxString(TextParam(lParam)));
    if (nMsg == codes.nSetSel)
    {
        const auto nIndex = static_cast<int>(static_cast<LPARAM>(wParam));
        if (nIndex < 0 || static_cast<unsigned>(nIndex) >= pList->GetCount())
        {
            pList->SetSelection(wxNOT_FOUND);
            return -1;
        }
        pList->SetSelection(nIndex);
        // A list scrolls its selected item into view, as LB_SETCURSEL does.
        if constexpr (requires { pList->EnsureVisible(nIndex); })
            pList->EnsureVisible(nIndex);
        return nIndex;
    }
    if (nMsg == codes.nGetSel)
        return pList->GetSelection();
    if (nMsg == codes.nCount)
        return pList->GetCount();
    return 0;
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

// Under a light theme the drawing is white paper behind the controls, as the program was
// designed. Under a dark one, white behind them would stand out as a panel: the paper
// ends before the controls, and the dialog's own background shows around them.
constexpr int kPaperMargin = 4;

wxRect PaperClearOfControls(wxWindow* pWnd, wxRect area)
{
    for (const wxWindow* pChild : pWnd->GetChildren())
    {
        const wxRect rect = pChild->GetRect();
        const wxRect withMargin(area.GetPosition(), area.GetSize() + wxSize(kPaperMargin, kPaperMargin));
        if (!pChild->IsShown() || pChild->IsTopLevel() || !rect.Intersects(withMargin))
            continue;
        // Cut the paper at the control's left edge or at its top edge, whichever keeps more.
        const int nWidth = std::max(0, rect.x - area.x - kPaperMargin);
        const int nHeight = std::max(0, rect.y - area.y - kPaperMargin);
        if (nWidth * area.height >= area.width * nHeight)
            area.width = nWidth;
        else
            area.height = nHeight;
    }
    return area;
}

} // namespace

bool IsDarkTheme()
{
    return wxSystemSettings::GetAppearance().IsUsingDarkBackground();
}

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
    m_pDrawingPicture = nullptr; // the window owned it
}

wxWindow* CWnd::GetDlgItem(int nId) const
{
    return m_pWnd ? m_pWnd->FindWindow(WxIdFromCommand(nId)) : nullptr;
}

LRESULT CWnd::SendMessageW(UINT nMsg, WPARAM wParam, LPARAM lParam)
{
    if (auto* pCombo = dynamic_cast<wxComboBox*>(m_pWnd))
        return ItemListMessage(pCombo, kComboMessages, nMsg, wParam, lParam);
    if (auto* pList = dynamic_cast<wxListBox*>(m_pWnd))
        return ItemListMessage(pList, kListMessages, nMsg, wParam, lParam);
    if (auto* pFrame = dynamic_cast<wxTopLevelWindow*>(m_pWnd); pFrame && nMsg == WM_SETICON)
        SetIcon(pFrame, wParam, reinterpret_cast<HICON>(lParam));
    return 0;
}

void CWnd::GetWindowText(std::wstring& rString) const
{
    rString.clear();
    if (const auto* pEntry = dynamic_cast<const wxTextEntry*>(m_pWnd))
        rString = pEntry->GetValue().ToStdWstring();
    else if (m_pWnd)
        rString = m_pWnd->GetLabel().ToStdWstring();
}

void CWnd::ClientToScreen(CPoint* pPoint) const
{
    if (!m_pWnd)
        return;
    const wxPoint pt =
        m_pWnd->ClientToScreen(wxPoint(pPoint->x * m_nClientScale, pPoint->y * m_nClientScale) + m_ptClientOrigin);
    pPoint->x = pt.x;
    pPoint->y = pt.y;
}

void CWnd::CenterWindow()
{
    if (m_pWnd)
        m_pWnd->Centre(wxBOTH | wxCENTRE_ON_SCREEN);
}

wxRect CWnd::GetDrawingArea() const
{
    wxRect area(m_ptClientOrigin, m_sizeDrawingArea * m_nClientScale);
    if (m_sizeDrawingArea == wxDefaultSize && m_pWnd)
        area.SetSize(ClientSizeBelowOrigin());
    return m_pWnd && IsDarkTheme() ? PaperClearOfControls(m_pWnd, area) : area;
}

CDC* CWnd::GetDC()
{
    return m_pWnd ? new CWindowDC(m_pWnd, GetDrawingArea(), m_nClientScale) : nullptr;
}

void CWnd::ReleaseDC(CDC* pDC)
{
    delete pDC;
}

UINT_PTR CWnd::SetTimer(UINT_PTR nIDEvent, UINT nElapse)
{
    // The toolkit numbers timers with ints.
    if (nIDEvent == 0 || nIDEvent > static_cast<UINT_PTR>(std::numeric_limits<int>::max()))
        return 0;
    std::unique_ptr<wxTimer>& pTimer = m_timers[nIDEvent];
    if (!pTimer)
        pTimer = std::make_unique<wxTimer>(this, static_cast<int>(nIDEvent));
    return pTimer->Start(static_cast<int>(std::max<UINT>(nElapse, 1))) ? nIDEvent : 0;
}

bool CWnd::KillTimer(UINT_PTR nIDEvent)
{
    return m_timers.erase(nIDEvent) > 0;
}

void CWnd::Default()
{
    if (m_pCurrentEvent)
        m_pCurrentEvent->Skip();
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
    // Whole units, rounded down also left of and above the origin.
    const auto down = [this](int n) { return n >= 0 ? n / m_nClientScale : -((-n + m_nClientScale - 1) / m_nClientScale); };
    pPoint->x = down(pt.x);
    pPoint->y = down(pt.y);
}

wxSize CWnd::ClientSizeBelowOrigin() const
{
    return m_pWnd ? m_pWnd->GetClientSize() - wxSize(m_ptClientOrigin.x, m_ptClientOrigin.y) : wxSize();
}

void CWnd::SetToolTipText(const std::wstring& strText)
{
    if (!m_pWnd)
        return;
    if (strText.empty())
        m_pWnd->UnsetToolTip();
    else
        m_pWnd->SetToolTip(wxString(strText));
}
