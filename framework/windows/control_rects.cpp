// SPDX-License-Identifier: MIT
#include "windows/control_rects.h"

#include "core/atomic_file.h"
#include "core/text_converter.h"

#include <wx/listbox.h>
#include <wx/window.h>

#include <cstdlib>
#include <memory>
#include <sstream>

namespace
{

void Describe(std::ostringstream& out, wxWindow* pTop, wxWindow* pParent)
{
    for (wxWindow* pWnd : pParent->GetChildren())
    {
        if (!pWnd->IsShown())
            continue;
        const wxRect rect(pTop->ScreenToClient(pWnd->GetScreenPosition()), pWnd->GetSize());
        out << "window " << pWnd->GetId() << ' ' << rect.x << ' ' << rect.y << ' ' << rect.width << ' '
            << rect.height << '\n';
        if (auto* pList = dynamic_cast<wxListBox*>(pWnd))
        {
            // Rows as the list itself hit-tests them, down its middle.
            const wxSize size = pList->GetClientSize();
            int nRow = wxNOT_FOUND, nTop = 0;
            for (int y = 0; y <= size.y; ++y)
            {
                const int nHit = y < size.y ? pList->HitTest(wxPoint(size.x / 2, y)) : wxNOT_FOUND;
                if (nHit == nRow)
                    continue;
                if (nRow != wxNOT_FOUND)
                {
                    const wxPoint pt = pTop->ScreenToClient(pList->ClientToScreen(wxPoint(0, nTop)));
                    out << "row " << pList->GetId() << ' ' << nRow << ' ' << pt.x << ' ' << pt.y << ' '
                        << size.x << ' ' << y - nTop << '\n';
                }
                nRow = nHit;
                nTop = y;
            }
        }
        Describe(out, pTop, pWnd);
    }
}

} // namespace

std::string DescribeControlRects(wxWindow* pTop, int nClientTop)
{
    std::ostringstream out;
    const wxSize client = pTop->GetClientSize();
    out << "scale " << pTop->GetContentScaleFactor() << '\n';
    out << "client 0 " << nClientTop << ' ' << client.x << ' ' << client.y - nClientTop << '\n';
    Describe(out, pTop, pTop);
    return out.str();
}

void WriteControlRectsWhenShown(wxWindow* pTop, int nClientTop)
{
    const char* pszPath = std::getenv("VELANTRO_CONTROL_RECTS");
    if (!pszPath || !*pszPath)
        return;
    const std::wstring strPath = MultiByteToWide(pszPath);
    auto pWritten = std::make_shared<bool>(false);
    pTop->Bind(wxEVT_IDLE, [pTop, nClientTop, strPath, pWritten](wxIdleEvent& event) {
        event.Skip();
        if (*pWritten || !pTop->IsShownOnScreen())
            return;
        std::wstring strError;
        *pWritten = WriteFileAtomically(strPath, DescribeControlRects(pTop, nClientTop), strError);
    });
}
