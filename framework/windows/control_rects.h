// SPDX-License-Identifier: MIT
#pragma once

#include <string>

class wxWindow;

// Where the shown windows inside pTop lie, for tests that drive the program from outside
// and must find its controls whatever the fonts, theme or scale. One line each, in pTop's
// client pixels of the toolkit (device pixels are these times the scale):
//   scale <factor>
//   client <x> <y> <width> <height>          the program's own client area
//   window <toolkit id> <x> <y> <width> <height>
//   row <list's toolkit id> <index> <x> <y> <width> <height>
std::string DescribeControlRects(wxWindow* pTop, int nClientTop);

// When VELANTRO_CONTROL_RECTS names a file, writes the description there once pTop is on
// the screen (atomically: a reader sees all of it or nothing). Off otherwise.
void WriteControlRectsWhenShown(wxWindow* pTop, int nClientTop);
