// SPDX-License-Identifier: MIT
#pragma once

#include "graphics/gdi.h"

// A bitmap object: wraps one bitmap handle, deleted with it. Unlike MFC's CBitmap it is
// no CGdiObject and makes no bitmap itself: one made by CreateCompatibleBitmap is attached.
class CBitmap
{
public:
    CBitmap();
    virtual ~CBitmap();
    CBitmap(const CBitmap&) = delete;
    CBitmap& operator=(const CBitmap&) = delete;

    HBITMAP GetSafeHandle() const { return m_hBitmap; }
    // Takes ownership of hBitmap; false when it is null or one is attached already.
    bool Attach(HBITMAP hBitmap);
    bool DeleteObject();

private:
    HBITMAP m_hBitmap = nullptr;
};
