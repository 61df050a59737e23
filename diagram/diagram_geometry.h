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

// Strings lie this far apart; the nut and fret lines span them all.
inline constexpr std::int32_t kStringSpacing = 14;
inline constexpr std::int32_t kBoardWidth = kStringSpacing * (CChord::kStringCount - 1);

// How far right of the origin a slot's string lies: the lowest string, slot 5, on it.
constexpr std::int32_t StringOffset(int nSlot)
{
    return kStringSpacing * (CChord::kStringCount - 1 - nSlot);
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
