// SPDX-License-Identifier: MIT
#pragma once

#include "graphics/gdi.h"

// A device-context object: wraps one device context handle. A handle attached to it
// is deleted with it. Unlike MFC's CDC it offers only the calls below, and SelectObject
// takes and returns plain handles (no CPen* or CGdiObject*); everything else goes
// through GetSafeHdc.
class CDC
{
public:
    CDC();
    virtual ~CDC();
    CDC(const CDC&) = delete;
    CDC& operator=(const CDC&) = delete;

    HDC GetSafeHdc() const { return m_hDC; }
    // Takes ownership of hdc; false when it is null or one is attached already.
    bool Attach(HDC hdc);
    // Deletes the attached device context.
    bool DeleteDC();

    // Checks that a device context is attached (debug builds only).
    virtual void AssertValid() const;

    POINT MoveTo(int x, int y);
    bool LineTo(int x, int y);
    int DrawText(const wchar_t* pszText, int nCount, RECT* pRect, UINT nFormat);
    HGDIOBJ SelectObject(HGDIOBJ hObject);

protected:
    HDC m_hDC = nullptr;
};
