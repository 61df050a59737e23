// SPDX-License-Identifier: MIT
#include "chord_diagram.h"

#include "chord.h"
#include "chord_book_line.h"
#include "diagram_labels.h"
#include "graphics/dc.h"
#include "offscreen.h"
#include "stylus_hit_test.h"

#include <algorithm>
#include <cwchar>
#include <string>
#include <vector>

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

// The widths of the strings' pens: the three low strings thicker, a lit string thicker
// still.
constexpr int kThinWidth = 1;
constexpr int kThickWidth = 2;
constexpr int kLitLowWidth = 4;

HFONT CreateFont(std::int32_t nHeight, LONG nWeight)
{
    LOGFONTW logFont{};
    logFont.lfHeight = nHeight;
    logFont.lfWeight = nWeight;
    std::wcscpy(logFont.lfFaceName, L"Arial");
    return ::CreateFontIndirectW(&logFont);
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
    DeleteSongbookObjects();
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

void CChordDiagram::CreateSongbookObjects()
{
    if (m_hNutPen)
        return;
    m_hNutPen = ::CreatePen(PS_SOLID, kSongbookNutWidth, kBlack);
    m_hBarrePen = ::CreatePen(PS_SOLID, kBarreWidth, kBlack);
    m_hFingerFont = CreateFont(kFingerLineHeight, FW_BOLD);
    m_hLabelFont = CreateFont(kLabelRowHeight, FW_NORMAL);
}

void CChordDiagram::DeleteSongbookObjects()
{
    DeleteHandle(m_hNutPen);
    DeleteHandle(m_hBarrePen);
    DeleteHandle(m_hFingerFont);
    DeleteHandle(m_hLabelFont);
}

void CChordDiagram::SetOptions(const SDiagramOptions& options)
{
    m_options = options;
    // The pocket style draws with what the renderer always holds.
    if (m_options.m_eStyle == EDiagramStyle::Songbook)
        CreateSongbookObjects();
    else
        DeleteSongbookObjects();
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

    for (int nSlot = m_nStrings - 1; nSlot >= 0; --nSlot)
    {
        // The low half of the strings is drawn thicker than the high half.
        const bool bLit = (nMask & (1u << nSlot)) != 0;
        const bool bLow = nSlot >= m_nStrings / 2;
        Select(pDC, bLit ? (bLow ? m_h4pxRedPen : m_h2pxRedPen) : (bLow ? m_h2pxBlackPen : m_hThinBlackPen));
        const std::int32_t x =
            StringLineX(nSlot, bLit ? (bLow ? kLitLowWidth : kThickWidth) : (bLow ? kThickWidth : kThinWidth));
        pDC->MoveTo(x, m_nTop + kNutOffset);
        pDC->LineTo(x, m_nTop + kLastFretOffset);
    }

    // Away from the nut the nut line thins and the base fret is named beside it.
    if (pChord && pChord->GetPosition() != 0)
    {
        Select(pDC, m_hThinBlackPen);
        const std::wstring strLabel = pChord->GetLabel();
        RECT rcLabel = Place(BesideBoard(kLabelBox, m_nStrings), m_nLeft, m_nTop);
        pDC->DrawText(strLabel.c_str(), static_cast<int>(strLabel.size()), &rcLabel, DT_NOCLIP);
    }
    else
    {
        Select(pDC, m_h2pxBlackPen);
    }
    // The songbook's nut stands out above the first fret row, which it leaves as it is.
    const bool bBoldNut = m_options.m_eStyle == EDiagramStyle::Songbook && !(pChord && pChord->GetPosition() != 0);
    const std::int32_t yNut = m_nTop + kNutOffset - (bBoldNut ? kSongbookNutWidth / 2 - 1 : 0);
    if (bBoldNut)
        Select(pDC, m_hNutPen);
    pDC->MoveTo(m_nLeft, yNut);
    pDC->LineTo(m_nLeft + BoardWidth(m_nStrings), yNut);

    Select(pDC, m_hThinBlackPen);
    for (int nRow = 1; nRow <= CChord::kFretRowCount; ++nRow)
    {
        const std::int32_t y = m_nTop + kNutOffset + kFretRowHeight * nRow;
        pDC->MoveTo(m_nLeft, y);
        pDC->LineTo(m_nLeft + BoardWidth(m_nStrings), y);
    }

    RestoreSaved(pDC);
}

void CChordDiagram::DrawName(CDC* pDC, const CChord* pChord)
{
    HFONT hFont = CreateFont(kNameLineHeight, FW_BOLD);
    HGDIOBJ hPreviousFont = hFont ? pDC->SelectObject(hFont) : nullptr;

    const std::wstring strName = pChord->GetName();
    RECT rcName = Place(OverBoard(kNameBox, m_nStrings), m_nLeft, m_nTop);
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
    const bool bSongbook = m_options.m_eStyle == EDiagramStyle::Songbook;
    for (int nSlot = m_nStrings - 1; nSlot >= 0; --nSlot)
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
        else if (!bSongbook)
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

void CChordDiagram::DrawCentred(CDC* pDC, const std::wstring& strText, std::int32_t x, std::int32_t y,
                                std::int32_t nHalfWidth)
{
    RECT rcText{x - nHalfWidth, y, x + nHalfWidth, y + kLabelRowHeight};
    pDC->DrawText(strText.c_str(), static_cast<int>(strText.size()), &rcText, DT_CENTER | DT_NOCLIP);
}

void CChordDiagram::DrawCapo(CDC* pDC)
{
    const std::wstring strCapo = L"capo " + std::to_wstring(m_options.m_nCapo);
    RECT rcCapo = Place(BesideBoard(kCapoBox, m_nStrings), m_nLeft, m_nTop);
    pDC->DrawText(strCapo.c_str(), static_cast<int>(strCapo.size()), &rcCapo, DT_NOCLIP);
}

void CChordDiagram::DrawSongbookDots(CDC* pDC, const CChord* pChord)
{
    HDC hdc = pDC->GetSafeHdc();
    theory::SHandFingering fingering;
    const bool bFingered = ChordHandFingering(*pChord, fingering);
    const auto rowTop = [&](std::int32_t nRow) {
        return m_nTop + kNutOffset + std::int64_t{kFretRowHeight} * (nRow - 1);
    };
    HGDIOBJ hPreviousFont = m_hFingerFont ? pDC->SelectObject(m_hFingerFont) : nullptr;
    const auto dot = [&](int nSlot, std::int32_t nTop, int nFinger) {
        // Outlined with the thick pen, the dot is nudged as a thick string is.
        const std::int32_t x = StringLineX(nSlot, kThickWidth);
        Select(pDC, m_h2pxBlackPen);
        Select(pDC, m_hWhiteBrush);
        ::Ellipse(hdc, x - kSongbookDotHalfWidth, nTop + kSongbookDotTop, x + kSongbookDotHalfWidth,
                  nTop + kSongbookDotBottom);
        if (nFinger > 0)
            DrawCentred(pDC, std::to_wstring(nFinger), x, nTop + kMarkCentre - kFingerLineHeight / 2,
                        kSongbookDotHalfWidth);
    };

    // A barre: one bar from its first string to its last, its finger in a dot on the
    // first; the strings it holds get no dots of their own.
    std::vector<bool> held(static_cast<std::size_t>(m_nStrings), false);
    for (const theory::SBarre& barre : fingering.m_barres)
    {
        const std::int32_t nRow = DiagramRow(barre.m_nFret, pChord->GetPosition());
        const std::int64_t nRowTop = rowTop(nRow);
        if (nRowTop + kMarkTop >= kDiagramHeight)
            continue;
        const auto nTop = static_cast<std::int32_t>(nRowTop);
        const int nFirstSlot = m_nStrings - 1 - barre.m_nFirst;
        const int nLastSlot = m_nStrings - 1 - barre.m_nLast;
        for (int nSlot = nLastSlot; nSlot <= nFirstSlot; ++nSlot)
            held[static_cast<std::size_t>(nSlot)] = pChord->GetFret(nSlot) == nRow;
        Select(pDC, m_hBarrePen);
        pDC->MoveTo(std::min(StringX(nFirstSlot), StringX(nLastSlot)), nTop + kMarkCentre);
        pDC->LineTo(std::max(StringX(nFirstSlot), StringX(nLastSlot)), nTop + kMarkCentre);
        dot(nFirstSlot, nTop, barre.m_nFinger);
    }
    for (int nSlot = m_nStrings - 1; nSlot >= 0; --nSlot)
    {
        const std::int32_t nFret = pChord->GetFret(nSlot);
        if (nFret <= 0 || held[static_cast<std::size_t>(nSlot)])
            continue;
        const std::int64_t nRowTop = rowTop(nFret);
        if (nRowTop + kMarkTop >= kDiagramHeight)
            continue;
        dot(nSlot, static_cast<std::int32_t>(nRowTop), bFingered ? FingerOfSlot(fingering, nSlot) : 0);
    }
    if (hPreviousFont)
        Select(pDC, hPreviousFont);
}

void CChordDiagram::DrawLabelRow(CDC* pDC, const CChord* pChord)
{
    const std::vector<std::wstring> labels = StringLabels(*pChord, m_options.m_eLabels, m_options.m_openPitches);
    HGDIOBJ hPreviousFont = m_hLabelFont ? pDC->SelectObject(m_hLabelFont) : nullptr;
    for (int nSlot = m_nStrings - 1; nSlot >= 0; --nSlot)
        if (!labels[static_cast<std::size_t>(nSlot)].empty())
            DrawCentred(pDC, labels[static_cast<std::size_t>(nSlot)], StringX(nSlot), m_nTop + kLabelRowTop,
                        kStringSpacing / 2);
    if (hPreviousFont)
        Select(pDC, hPreviousFont);
}

void CChordDiagram::Draw(const CChord* pChord, CDC* pTargetDC, unsigned nMask)
{
    Compose(m_pSurfaceDC, pChord, nMask);
    m_pOffscreen->CopyTo(pTargetDC);
}

void CChordDiagram::Compose(CDC* pDC, const CChord* pChord, unsigned nMask)
{
    m_nStrings = pChord ? pChord->GetStringCount() : CChord::kStringCount;
    DrawBoard(pDC, pChord, nMask);
    m_hSavedPen = static_cast<HPEN>(Select(pDC, m_hThinBlackPen));
    m_hSavedBrush = static_cast<HBRUSH>(Select(pDC, m_hBlackBrush));
    if (m_options.m_nCapo > 0)
        DrawCapo(pDC);
    if (pChord)
    {
        DrawName(pDC, pChord);
        DrawMarks(pDC, pChord);
        if (m_options.m_eStyle == EDiagramStyle::Songbook)
        {
            DrawSongbookDots(pDC, pChord);
            if (m_options.m_eLabels != EDiagramLabels::None)
                DrawLabelRow(pDC, pChord);
        }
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
    const unsigned nMask = StylusCrossings(m_nLeft, m_nTop, m_nLastX, x, y, m_options.m_bLeftHanded);
    SetStylusPoint(x, y);
    return nMask;
}
