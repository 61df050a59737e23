// SPDX-License-Identifier: MIT
#include "graphics/dc.h"

#include <cassert>

CDC::CDC() = default;

CDC::~CDC()
{
    DeleteDC();
}

bool CDC::Attach(HDC hdc)
{
    if (!hdc || m_hDC)
        return false;
    m_hDC = hdc;
    return true;
}

bool CDC::DeleteDC()
{
    if (!m_hDC)
        return false;
    ::DeleteDC(m_hDC);
    m_hDC = nullptr;
    return true;
}

void CDC::AssertValid() const
{
    assert(m_hDC != nullptr);
}

POINT CDC::MoveTo(int x, int y)
{
    POINT ptPrevious;
    ::MoveToEx(m_hDC, x, y, &ptPrevious);
    return ptPrevious;
}

bool CDC::LineTo(int x, int y)
{
    return ::LineTo(m_hDC, x, y);
}

int CDC::DrawText(const wchar_t* pszText, int nCount, RECT* pRect, UINT nFormat)
{
    return ::DrawTextW(m_hDC, pszText, nCount, pRect, nFormat);
}

HGDIOBJ CDC::SelectObject(HGDIOBJ hObject)
{
    return ::SelectObject(m_hDC, hObject);
}
