// SPDX-License-Identifier: MIT
#pragma once

#include "diagram_geometry.h"
#include "diagram_options.h"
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
    // A left-handed board's strings are crossed where they are drawn.
    unsigned StrokeTo(std::int32_t x, std::int32_t y);

    // How the next drawings look: the style, the labels, the capo and the hand. The
    // default options draw the pocket diagram. Nothing is drawn until the next Draw.
    void SetOptions(const SDiagramOptions& options);
    const SDiagramOptions& GetOptions() const { return m_options; }

private:
    void DrawBoard(CDC* pDC, const CChord* pChord, unsigned nMask);
    void DrawMarks(CDC* pDC, const CChord* pChord);
    void DrawName(CDC* pDC, const CChord* pChord);
    void DrawCapo(CDC* pDC);
    // The songbook style's dots with their fingers, its barres and its row of labels.
    void DrawSongbookDots(CDC* pDC, const CChord* pChord);
    void DrawLabelRow(CDC* pDC, const CChord* pChord);
    // Text centred on x from y down, not clipped.
    void DrawCentred(CDC* pDC, const std::wstring& strText, std::int32_t x, std::int32_t y, std::int32_t nHalfWidth);
    void CreateSongbookObjects();
    void DeleteSongbookObjects();
    // Selects a non-null object into pDC; returns what it replaced.
    HGDIOBJ Select(CDC* pDC, HGDIOBJ hObject);
    // Puts back the pen and brush saved at the start of a drawing step.
    void RestoreSaved(CDC* pDC);
    std::int32_t StringX(int nSlot) const
    {
        return m_nLeft + StringOffset(nSlot, m_options.m_bLeftHanded, m_nStrings);
    }
    // Where a string drawn with a pen of nPenWidth lies: a thick pen covers more pixels
    // left of its line than right of it, so a mirrored board nudges thick strings one
    // pixel right, and their pixels are the exact mirror of the right-handed ones. The
    // marks are drawn symmetric about their centres and need no nudge.
    std::int32_t StringLineX(int nSlot, int nPenWidth) const
    {
        return StringX(nSlot) + (m_options.m_bLeftHanded && nPenWidth > 1 ? 1 : 0);
    }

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
    // The songbook style's own, made while it is chosen.
    HPEN m_hNutPen = nullptr;
    HPEN m_hBarrePen = nullptr;
    HFONT m_hFingerFont = nullptr;
    HFONT m_hLabelFont = nullptr;
    SDiagramOptions m_options;
    std::int32_t m_nTop = kDiagramTop;
    std::int32_t m_nLeft = kDiagramLeft;
    int m_nStrings = CChord::kStringCount; // of the chord being drawn
};
