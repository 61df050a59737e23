// SPDX-License-Identifier: MIT
#include "windows/status_text.h"

#include <wx/stattext.h>

#include <algorithm>
#include <vector>

namespace
{

// Room left between the text and the controls around it.
constexpr int kMargin = 4;

// The room from ptTopLeft (wx client pixels) down to the first shown control that
// starts below it, and across to the first that starts right of it within that height;
// else to the edges of the client area.
wxRect RoomFrom(const wxWindow* pParent, const wxWindow* pLabel, wxPoint ptTopLeft)
{
    std::vector<wxRect> controls;
    for (const wxWindow* pChild : pParent->GetChildren())
        if (pChild != pLabel && pChild->IsShown() && !pChild->IsTopLevel())
            controls.push_back(pChild->GetRect());
    int nBottom = pParent->GetClientSize().y;
    for (const wxRect& rect : controls)
        if (rect.y >= ptTopLeft.y && rect.GetRight() >= ptTopLeft.x)
            nBottom = std::min(nBottom, rect.y);
    int nRight = pParent->GetClientSize().x;
    for (const wxRect& rect : controls)
        if (rect.x >= ptTopLeft.x && rect.y < nBottom && rect.GetBottom() >= ptTopLeft.y)
            nRight = std::min(nRight, rect.x);
    return wxRect(ptTopLeft,
                  wxSize(std::max(0, nRight - kMargin - ptTopLeft.x), std::max(0, nBottom - kMargin - ptTopLeft.y)));
}

} // namespace

void CStatusText::Show(CWnd& parent, CPoint ptTopLeft, const std::wstring& strText)
{
    wxWindow* pParent = parent.GetSafeHwnd();
    if (!pParent)
        return;
    if (!m_pLabel)
    {
        m_pLabel = new wxStaticText(pParent, wxID_ANY, wxString(), wxDefaultPosition, wxDefaultSize, wxST_NO_AUTORESIZE);
        // A remark, not a control: smaller than the controls' text, so that a few lines fit.
        m_pLabel->SetFont(m_pLabel->GetFont().Smaller());
    }
    const wxRect room = RoomFrom(pParent, m_pLabel,
                                 parent.GetClientOrigin() + wxPoint(ptTopLeft.x, ptTopLeft.y) * parent.GetClientScale());
    m_pLabel->SetLabel(wxString(strText));
    m_pLabel->Wrap(room.width);
    m_pLabel->SetSize(room);
    m_pLabel->Show();
}

void CStatusText::Hide()
{
    if (m_pLabel && m_pLabel->IsShown())
        m_pLabel->Hide();
}
