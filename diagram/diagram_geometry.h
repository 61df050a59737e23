// SPDX-License-Identifier: MIT
#pragma once

#include "chord.h"

#include <cstdint>

// Where the chord diagram lies, in surface pixels, which equal the main dialog's client
// coordinates. The drawing, the stylus hit test, the dialog's drawing area and every
// picture taken of the diagram place it from here.

// The surface, and so every picture of the diagram.
inline constexpr std::int32_t kDiagramWidth = 240;
inline constexpr std::int32_t kDiagramHeight = 320;

// The diagram's origin; the offsets below are counted from it.
inline constexpr std::int32_t kDiagramLeft = 25;
inline constexpr std::int32_t kDiagramTop = 50;

// The strings run down from the nut to the last fret line, one fret row apart; a
// stylus move counts only strictly between the two.
inline constexpr std::int32_t kNutOffset = 20;
inline constexpr std::int32_t kFretRowHeight = 20;
inline constexpr std::int32_t kLastFretOffset = kNutOffset + kFretRowHeight * CChord::kFretRowCount;
static_assert(kLastFretOffset == 120);

// Strings lie this far apart; the nut and fret lines span them all. The window's board
// is the six-string guitar's; a board of another instrument has its own count of
// strings, and the text beside it keeps its distance from the board's edge.
inline constexpr std::int32_t kStringSpacing = 14;
constexpr std::int32_t BoardWidth(int nStrings)
{
    return kStringSpacing * (nStrings - 1);
}
inline constexpr std::int32_t kBoardWidth = BoardWidth(CChord::kStringCount);

// How far right of the origin a slot's string lies: the lowest string, slot
// nStrings - 1, on it. A left-handed board is mirrored: the lowest string lies where
// the highest lies right-handed, and every string at the mirror place of its own.
constexpr std::int32_t StringOffset(int nSlot, bool bLeftHanded = false, int nStrings = CChord::kStringCount)
{
    const std::int32_t nOffset = kStringSpacing * (nStrings - 1 - nSlot);
    return bLeftHanded ? BoardWidth(nStrings) - nOffset : nOffset;
}

// A slot's string on the surface.
constexpr std::int32_t StringX(int nSlot)
{
    return kDiagramLeft + StringOffset(nSlot);
}

// The fret line nRow rows below the nut on the surface: 0 is the nut, CChord::kFretRowCount
// the last.
constexpr std::int32_t FretLineY(int nRow)
{
    return kDiagramTop + kNutOffset + kFretRowHeight * nRow;
}

// A rectangle counted from the diagram's origin; right and bottom are its far edges, as
// a drawing call's rectangle gives them.
struct SDiagramBox
{
    std::int32_t nLeft;
    std::int32_t nTop;
    std::int32_t nRight;
    std::int32_t nBottom;
};

// The base-fret label, right of the nut: drawn from the box's top-left corner, not clipped.
inline constexpr SDiagramBox kLabelBox{80, 22, 120, 32};
// The chord's name above the strings: centred across the box, not clipped, in a bold
// font of this line height, so that it reaches below the box.
inline constexpr SDiagramBox kNameBox{20, -20, 50, -10};
inline constexpr std::int32_t kNameLineHeight = 18;

// The open and muted marks and the dots: a box from kMarkHalfWidth left of the string to
// as far right of it, kMarkTop to kMarkBottom below the top of its row. The marks lie in
// the row above the nut, which begins at the origin; a dot for fret f in row f, which
// begins at fret line f - 1.
inline constexpr std::int32_t kMarkHalfWidth = 4;
inline constexpr std::int32_t kMarkTop = 6;
inline constexpr std::int32_t kMarkBottom = 14;
inline constexpr std::int32_t kMarkCentre = (kMarkTop + kMarkBottom) / 2;

// "capo k", beside the marks above the nut: the capo is the nut the diagram is drawn from.
// Drawn from the box's top-left corner, not clipped, as the base-fret label.
inline constexpr SDiagramBox kCapoBox{80, 2, 120, 12};

// A box right of the six-string board (the labels) or centred over it (the name), moved
// with the right edge or the middle of a board of nStrings strings.
constexpr SDiagramBox BesideBoard(const SDiagramBox& box, int nStrings)
{
    const std::int32_t nShift = BoardWidth(nStrings) - kBoardWidth;
    return SDiagramBox{box.nLeft + nShift, box.nTop, box.nRight + nShift, box.nBottom};
}
constexpr SDiagramBox OverBoard(const SDiagramBox& box, int nStrings)
{
    const std::int32_t nShift = (BoardWidth(nStrings) - kBoardWidth) / 2;
    return SDiagramBox{box.nLeft + nShift, box.nTop, box.nRight + nShift, box.nBottom};
}

// The songbook style. Its nut stands out from the frets; its dots are larger, to hold a
// finger number in a font of this line height; a barre is a bar as tall as the pocket
// dots from its first string to its last.
inline constexpr std::int32_t kSongbookNutWidth = 4;
inline constexpr std::int32_t kSongbookDotHalfWidth = 6;
inline constexpr std::int32_t kSongbookDotTop = kMarkCentre - kSongbookDotHalfWidth;
inline constexpr std::int32_t kSongbookDotBottom = kMarkCentre + kSongbookDotHalfWidth;
inline constexpr std::int32_t kFingerLineHeight = 11;
inline constexpr std::int32_t kBarreWidth = kMarkBottom - kMarkTop;
// The row of labels under the strings (fingers, notes or intervals), each centred on its
// string across one string spacing, not clipped, in a font of this line height.
inline constexpr std::int32_t kLabelRowTop = kLastFretOffset + 4;
inline constexpr std::int32_t kLabelRowHeight = 12;
