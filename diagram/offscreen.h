// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>

class CBitmap;
class CDC;

// The drawing target of the chord diagram: a memory device context with a bitmap
// compatible with the window selected into it, copied to the window in one block. Sizes
// are the window's logical pixels; on a scaled screen the bitmap has the window's device
// pixels, so the picture is drawn at the screen's resolution.
class COffscreen
{
public:
    COffscreen();
    virtual ~COffscreen();
    COffscreen(const COffscreen&) = delete;
    COffscreen& operator=(const COffscreen&) = delete;

    // Returns the surface device context, which stays owned by the surface.
    CDC* Create(std::int32_t nWidth, std::int32_t nHeight, CDC* pWindowDC);
    void Clear();
    void CopyTo(CDC* pTargetDC);
    void Release();

private:
    CDC* m_pDC = nullptr;
    CBitmap* m_pBitmap = nullptr;
    std::int32_t m_nWidth = 0;
    std::int32_t m_nHeight = 0;
};
