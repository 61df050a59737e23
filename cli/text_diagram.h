// SPDX-License-Identifier: MIT
#pragma once

#include "diagram_options.h"

#include <string>

class CChord;

// The chord's diagram as lines of text, laid out like the drawn one: the name, the
// open and muted marks, the nut (double when the diagram starts at the nut), the
// strings with their dots, the frets, and the base-fret label beside the first row.
// Box-drawing characters, or plain ASCII when bUnicode is false. Each line ends in '\n'.
// The songbook style writes each stopped string's finger in place of its dot and joins a
// barre's strings, with the row of labels under the strings when the options ask for
// one; a capo is named beside the nut; left-handed, the strings run the other way. One
// column for each of the chord's strings: four for the ukulele's book, seven for the
// seven-string guitar's.
std::wstring TextDiagram(const CChord& chord, bool bUnicode, const SDiagramOptions& options = SDiagramOptions());
