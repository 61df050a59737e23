// SPDX-License-Identifier: MIT
#pragma once

#include "x_display.h"

#include <string>
#include <vector>

class CChord;

// What a person sees of the diagram, read from a 240 x 320 capture taken at the diagram
// origin: strings, nut, frets, marks, dots, name and base-fret label.
namespace chord_picture
{

// x of the string of a slot; the strings run from y 70 to 170.
int StringX(int nSlot);

// Every difference between the picture and the chord drawn with nLitMask lit, one line
// each; empty when the picture shows exactly that chord.
std::vector<std::string> Differences(const CScreenImage& diagram, const CChord& chord, unsigned nLitMask);

// The strings drawn red.
unsigned LitStrings(const CScreenImage& diagram);

// The part of the diagram area that the drawing uses, clear of the controls.
CScreenImage Drawing(const CScreenImage& diagram);

// True when that part is all white.
bool IsBlank(const CScreenImage& diagram);

std::string Join(const std::vector<std::string>& lines);

} // namespace chord_picture
