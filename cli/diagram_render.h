// SPDX-License-Identifier: MIT
#pragma once

#include <string>

class CChord;

// Pictures of a chord's diagram drawn by the window's own renderer, at nScale times the
// window's size (drawn at that size, not enlarged), with the strings of nMask lit, as
// the bytes of their file in strBytes. Both need the toolkit started (CToolkit). They
// return an error text, empty on success.
inline constexpr int kMinScale = 1;
inline constexpr int kMaxScale = 10;

std::string RenderPng(const CChord& chord, int nScale, unsigned nMask, std::string& strBytes);
std::string RenderSvg(const CChord& chord, int nScale, unsigned nMask, std::string& strBytes);

// The toolkit for drawing, up for the object's life. GTK draws text and bitmaps only
// with a display, so without one Start fails and says so.
class CToolkit
{
public:
    CToolkit() = default;
    ~CToolkit();
    CToolkit(const CToolkit&) = delete;
    CToolkit& operator=(const CToolkit&) = delete;

    // An error text, empty when the toolkit is up.
    std::string Start();

private:
    bool m_bStarted = false;
};
