// SPDX-License-Identifier: MIT
#pragma once

#include "diagram_geometry.h"
#include "graphics/gdi.h"

#include <cstdint>

class CChord;
class CDC;
class COffscreen;

// Draws a chord's fingering diagram, with any strings lit, into its offscreen surface
// and copies the whole surface to a target; keeps the last stylus point for the hit test.
class CChordDiagram
{
public:
    // pWindowDC: the window's device context the surface is made compatible with; it is
    // not kept, the caller may release it right after.
    explicit CChordDiagram(CDC* pWindowDC);
    virtual ~CChordDiagram();
    CChordDiagram(const CChordDiagram&) = delete;
    CChordDiagram& operator=(const CChordDiagram&) = delete;

    // nMask: bit 1 << slot draws that slot's string lit. No chord draws the bare board.
    void Draw(const CChord* pChord, CDC* pTargetDC, unsigned nMask);
    // Draws the same picture straight into pDC, in its logical units, without the surface:
    // for targets that scale it or keep it as vectors. pDC covers the surface's kDiagramWidth x kDiagramHeight.
    void Compose(CDC* pDC, const CChord* pChord, unsigned nMask);
    // Shows the last picture again (white before the first drawing).
    void Repaint(CDC* pPaintDC);

    void SetStylusPoint(std::int32_t x, std::int32_t y);
    // The strings crossed since the last stylus point, as a mask; (x, y) becomes it.
    unsigned StrokeTo(std::int32_t x, std::int32_t y);

private:
    void DrawBoard(CDC* pDC, const CChord* pChord, unsigned nMask);
    void DrawMarks(CDC* pDC, const CChord* pChord);
    void DrawName(CDC* pDC, const CChord* pChord);
    // Selects a non-null object into pDC; returns what it replaced.
    HGDIOBJ Select(CDC* pDC, HGDIOBJ hObject);
    // Puts back the pen and brush saved at the start of a drawing step.
    void RestoreSaved(CDC* pDC);
    std::int32_t StringX(int nSlot) const { return m_nLeft + StringOffset(nSlot); }

    // Kept with the last stylus point by design; the hit test needs only x.
    std::int32_t m_nLastY = 0;
    std::int32_t m_nLastX = 0;
    // The window's device context is released right after construction: only the fact
    // that the surface was made against one is kept.
    bool m_bMadeForWindow;
    CDC* m_pSurfaceDC = nullptr;
    COffscreen* m_pOffscreen = nullptr;
    HPEN m_hSavedPen = nullptr;
    HBRUSH m_hSavedBrush = nullptr;
    HPEN m_hThinBlackPen = nullptr;
    HPEN m_h2pxBlackPen = nullptr;
    HPEN m_h2pxRedPen = nullptr;
    HPEN m_h4pxRedPen = nullptr;
    HBRUSH m_hBlackBrush = nullptr;
    HBRUSH m_hWhiteBrush = nullptr;
    std::int32_t m_nTop = kDiagramTop;
    std::int32_t m_nLeft = kDiagramLeft;
};
