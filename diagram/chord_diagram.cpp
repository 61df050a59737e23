// SPDX-License-Identifier: MIT
#include "chord_diagram.h"

#include "chord.h"
#include "graphics/dc.h"
#include "offscreen.h"
#include "stylus_hit_test.h"

#include <cwchar>
#include <string>

namespace
{

constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kWhite = RGB(255, 255, 255);

void DeleteHandle(auto& hObject)
{
    ::DeleteObject(hObject);
    hObject = nullptr;
}

// A box of the diagram on a surface whose diagram origin is (nLeft, nTop).
RECT Place(const SDiagramBox& box, std::int32_t nLeft, std::int32_t nTop)
{
    return RECT{nLeft + box.nLeft, nTop + box.nTop, nLeft + box.nRight, nTop + box.nBottom};
}

} // namespace

CChordDiagram::CChordDiagram(CDC* pWindowDC)
    : m_bMadeForWindow(pWindowDC != nullptr)
{
    m_hThinBlackPen = ::CreatePen(PS_SOLID, 0, kBlack);
    m_h2pxBlackPen = ::CreatePen(PS_SOLID, 2, kBlack);
    m_h2pxRedPen = ::CreatePen(PS_SOLID, 2, kRed);
    m_h4pxRedPen = ::CreatePen(PS_SOLID, 4, kRed);
    m_hBlackBrush = ::CreateSolidBrush(kBlack);
    m_hWhiteBrush = ::CreateSolidBrush(kWhite);

    m_pOffscreen = new COffscreen;
    m_pSurfaceDC = m_pOffscreen->Create(kDiagramWidth, kDiagramHeight, pWindowDC);
}

CChordDiagram::~CChordDiagram()
{
    DeleteHandle(m_hBlackBrush);
    DeleteHandle(m_hWhiteBrush);
    DeleteHandle(m_hThinBlackPen);
    DeleteHandle(m_h2pxBlackPen);
    DeleteHandle(m_h2pxRedPen);
    DeleteHandle(m_h4pxRedPen);
    if (m_pOffscreen)
    {
        m_pOffscreen->Release();
        delete m_pOffscreen;
        m_pOffscreen = nullptr;
        m_pSurfaceDC = nullptr;
    }
}

HGDIOBJ CChordDiagram::Select(CDC* pDC, HGDIOBJ hObject)
{
    return hObject ? pDC->SelectObject(hObject) : nullptr;
}

void CChordDiagram::RestoreSaved(CDC* pDC)
{
    Select(pDC, m_hSavedPen);
    Select(pDC, m_hSavedBrush);
}

void CChordDiagram::DrawBoard(CDC* pDC, const CChord* pChord, unsigned nMask)
{
    ::PatBlt(pDC->GetSafeHdc(), 0, 0, kDiagramWidth, kDiagramHeight, WHITENESS);
    m_hSavedBrush = static_cast<HBRUSH>(Select(pDC, m_hBlackBrush));
    m_hSavedPen = static_cast<HPEN>(Select(pDC, m_h2pxBlackPen));

    for (int nSlot = CChord::kStringCount - 1; nSlot >= 0; --nSlot)
    {
        // The three low strings are drawn thicker than the three high ones.
        const bool bLit = (nMask & (1u << nSlot)) != 0;
        const bool bLow = nSlot >= 3;
        Select(pDC, bLit ? (bLow ? m_h4pxRedPen : m_h2pxRedPen) : (bLow ? m_h2pxBlackPen : m_hThinBlackPen));
        pDC->MoveTo(StringX(nSlot), m_nTop + kNutOffset);
        pDC->LineTo(StringX(nSlot), m_nTop + kLastFretOffset);
    }

    // Away from the nut the nut line thins and the base fret is named beside it.
    if (pChord && pChord->GetPosition() != 0)
    {
        Select(pDC, m_hThinBlackPen);
        const std::wstring strLabel = pChord->GetLabel();
        RECT rcLabel = Place(kLabelBox, m_nLeft, m_nTop);
        pDC->DrawText(strLabel.c_str(), static_cast<int>(strLabel.size()), &rcLabel, DT_NOCLIP);
    }
    else
    {
        Select(pDC, m_h2pxBlackPen);
    }
    pDC->MoveTo(m_nLeft, m_nTop + kNutOffset);
    pDC->LineTo(m_nLeft + kBoardWidth, m_nTop + kNutOffset);

    Select(pDC, m_hThinBlackPen);
    for (int nRow = 1; nRow <= CChord::kFretRowCount; ++nRow)
    {
        const std::int32_t y = m_nTop + kNutOffset + kFretRowHeight * nRow;
        pDC->MoveTo(m_nLeft, y);
        pDC->LineTo(m_nLeft + kBoardWidth, y);
    }

    RestoreSaved(pDC);
}

void CChordDiagram::DrawName(CDC* pDC, const CChord* pChord)
{
    LOGFONTW logFont{};
    logFont.lfHeight = kNameLineHeight;
    logFont.lfWeight = FW_BOLD;
    std::wcscpy(logFont.lfFaceName, L"Arial");
    HFONT hFont = ::CreateFontIndirectW(&logFont);
    HGDIOBJ hPreviousFont = hFont ? pDC->SelectObject(hFont) : nullptr;

    const std::wstring strName = pChord->GetName();
    RECT rcName = Place(kNameBox, m_nLeft, m_nTop);
    pDC->DrawText(strName.c_str(), static_cast<int>(strName.size()), &rcName, DT_CENTER | DT_NOCLIP);

    if (hFont)
    {
        Select(pDC, hPreviousFont);
        ::DeleteObject(hFont);
    }
}

void CChordDiagram::DrawMarks(CDC* pDC, const CChord* pChord)
{
    HDC hdc = pDC->GetSafeHdc();
    for (int nSlot = CChord::kStringCount - 1; nSlot >= 0; --nSlot)
    {
        const std::int32_t x = StringX(nSlot);
        const std::int32_t nFret = pChord->GetFret(nSlot);
        const std::int32_t xLeft = x - kMarkHalfWidth;
        const std::int32_t xRight = x + kMarkHalfWidth;
        if (nFret < 0)
        {
            pDC->MoveTo(xLeft, m_nTop + kMarkTop);
            pDC->LineTo(xRight, m_nTop + kMarkBottom);
            pDC->MoveTo(xRight, m_nTop + kMarkTop);
            pDC->LineTo(xLeft, m_nTop + kMarkBottom);
        }
        else if (nFret == 0)
        {
            Select(pDC, m_hWhiteBrush);
            ::Ellipse(hdc, xLeft, m_nTop + kMarkTop, xRight, m_nTop + kMarkBottom);
        }
        else
        {
            // A fret far down the neck would overflow the row arithmetic; its dot lies
            // below the surface and could not be seen anyway.
            const std::int64_t nRowTop = m_nTop + kNutOffset + std::int64_t{kFretRowHeight} * (nFret - 1);
            if (nRowTop + kMarkTop >= kDiagramHeight)
                continue;
            const auto nTop = static_cast<std::int32_t>(nRowTop);
            Select(pDC, m_hBlackBrush);
            ::Ellipse(hdc, xLeft, nTop + kMarkTop, xRight, nTop + kMarkBottom);
        }
    }
}

void CChordDiagram::Draw(const CChord* pChord, CDC* pTargetDC, unsigned nMask)
{
    Compose(m_pSurfaceDC, pChord, nMask);
    m_pOffscreen->CopyTo(pTargetDC);
}

void CChordDiagram::Compose(CDC* pDC, const CChord* pChord, unsigned nMask)
{
    DrawBoard(pDC, pChord, nMask);
    m_hSavedPen = static_cast<HPEN>(Select(pDC, m_hThinBlackPen));
    m_hSavedBrush = static_cast<HBRUSH>(Select(pDC, m_hBlackBrush));
    if (pChord)
    {
        DrawName(pDC, pChord);
        DrawMarks(pDC, pChord);
    }
    RestoreSaved(pDC);
}

void CChordDiagram::Repaint(CDC* pPaintDC)
{
    if (m_pOffscreen && m_bMadeForWindow)
        m_pOffscreen->CopyTo(pPaintDC);
}

void CChordDiagram::SetStylusPoint(std::int32_t x, std::int32_t y)
{
    m_nLastX = x;
    m_nLastY = y;
}

unsigned CChordDiagram::StrokeTo(std::int32_t x, std::int32_t y)
{
    const unsigned nMask = StylusCrossings(m_nLeft, m_nTop, m_nLastX, x, y);
    SetStylusPoint(x, y);
    return nMask;
}
