// SPDX-License-Identifier: MIT
#include "offscreen.h"

#include "diagram_geometry.h"

#include "graphics/bitmap.h"
#include "graphics/dc.h"

COffscreen::COffscreen()
    : m_pDC(new CDC), m_pBitmap(new CBitmap)
{
}

COffscreen::~COffscreen()
{
    delete m_pBitmap;
    m_pBitmap = nullptr;
    delete m_pDC;
    m_pDC = nullptr;
}

CDC* COffscreen::Create(std::int32_t nWidth, std::int32_t nHeight, CDC* pWindowDC)
{
    HDC hWindowDC = pWindowDC ? pWindowDC->GetSafeHdc() : nullptr;
    m_pDC->Attach(::CreateCompatibleDC(hWindowDC));
    m_pBitmap->Attach(::CreateCompatibleBitmap(hWindowDC, nWidth, nHeight));
    ::SelectObject(m_pDC->GetSafeHdc(), m_pBitmap->GetSafeHandle());
    m_nWidth = nWidth;
    m_nHeight = nHeight;
    if (pWindowDC)
        pWindowDC->AssertValid();
    Clear();
    return m_pDC;
}

void COffscreen::Clear()
{
    ::PatBlt(m_pDC->GetSafeHdc(), 0, 0, kDiagramWidth, kDiagramHeight, WHITENESS);
}

void COffscreen::CopyTo(CDC* pTargetDC)
{
    if (!pTargetDC)
        return;
    ::BitBlt(pTargetDC->GetSafeHdc(), 0, 0, m_nWidth, m_nHeight, m_pDC->GetSafeHdc(), 0, 0, SRCCOPY);
}

void COffscreen::Release()
{
    m_pDC->DeleteDC();
    m_pBitmap->DeleteObject();
}
