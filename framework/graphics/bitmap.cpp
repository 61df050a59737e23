// SPDX-License-Identifier: MIT
#include "graphics/bitmap.h"

CBitmap::CBitmap() = default;

CBitmap::~CBitmap()
{
    DeleteObject();
}

bool CBitmap::Attach(HBITMAP hBitmap)
{
    if (!hBitmap || m_hBitmap)
        return false;
    m_hBitmap = hBitmap;
    return true;
}

bool CBitmap::DeleteObject()
{
    if (!m_hBitmap || !::DeleteObject(m_hBitmap))
        return false;
    m_hBitmap = nullptr;
    return true;
}
