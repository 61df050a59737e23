// SPDX-License-Identifier: MIT
#pragma once

// Colour classes of a pixel read back by a test, defined once for every kind of image.
struct CRgb
{
    int r = 0, g = 0, b = 0;
};

// Exactly the colours that the diagram's pens and brushes draw with.
constexpr bool IsWhite(CRgb p)
{
    return p.r == 255 && p.g == 255 && p.b == 255;
}
constexpr bool IsBlack(CRgb p)
{
    return p.r == 0 && p.g == 0 && p.b == 0;
}
constexpr bool IsRed(CRgb p)
{
    return p.r == 255 && p.g == 0 && p.b == 0;
}

// With room for blended text and the toolkit's theme, for what whole windows show on the
// screen. A pixel outside an image (-1s) is in none of them.
constexpr bool IsNearlyWhite(CRgb p)
{
    return p.r >= 240 && p.g >= 240 && p.b >= 240;
}
constexpr bool IsDark(CRgb p)
{
    return p.r >= 0 && p.r < 100 && p.g >= 0 && p.g < 100 && p.b >= 0 && p.b < 100;
}
constexpr bool IsReddish(CRgb p)
{
    return p.r >= 200 && p.g >= 0 && p.g < 90 && p.b >= 0 && p.b < 90;
}
