// SPDX-License-Identifier: MIT
#pragma once

#include <string>

class CChord;

// The chord's diagram as lines of text, laid out like the drawn one: the name, the
// open and muted marks, the nut (double when the diagram starts at the nut), the
// strings with their dots, the frets, and the base-fret label beside the first row.
// Box-drawing characters, or plain ASCII when bUnicode is false. Each line ends in '\n'.
std::wstring TextDiagram(const CChord& chord, bool bUnicode);
