// SPDX-License-Identifier: MIT
#include "chord_picture.h"

#include "chord.h"
#include "diagram_geometry.h"

#include <sstream>

namespace chord_picture
{
namespace
{

constexpr int kLeft = kDiagramLeft;
constexpr int kTop = kDiagramTop;
// Left of the controls, below the last fret, the lowest dot (fret 5) and the label.
constexpr int kDrawnWidth = 150;
constexpr int kDrawnHeight = 190;

// Rows just below the nut and each fret line, and just above the last, clear of every dot.
constexpr int kStringRows[] = {FretLineY(0) + 3, FretLineY(1) + 3, FretLineY(2) + 3,
                               FretLineY(3) + 3, FretLineY(4) + 3, FretLineY(CChord::kFretRowCount) - 3};

bool AnyDark(const CScreenImage& image, int x0, int y0, int x1, int y1)
{
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x)
            if (image.IsDark(x, y))
                return true;
    return false;
}

int CountColumns(const CScreenImage& image, int x0, int x1, int y, bool (CScreenImage::*pTest)(int, int) const)
{
    int n = 0;
    for (int x = x0; x <= x1; ++x)
        n += (image.*pTest)(x, y) ? 1 : 0;
    return n;
}

std::string At(int nSlot, const char* pszWhat)
{
    std::ostringstream out;
    out << "slot " << nSlot << " (x " << StringX(nSlot) << "): " << pszWhat;
    return out.str();
}

} // namespace

int StringX(int nSlot)
{
    return ::StringX(nSlot);
}

std::vector<std::string> Differences(const CScreenImage& diagram, const CChord& chord, unsigned nLitMask)
{
    std::vector<std::string> diffs;
    for (int nSlot = CChord::kStringCount - 1; nSlot >= 0; --nSlot)
    {
        const int x = StringX(nSlot);
        const bool bLit = nLitMask & (1u << nSlot);
        const bool bThick = nSlot >= 3;
        // Pens: 2 px black (low three) or 1 px, lit 4 px or 2 px red.
        const int nWidth = bLit ? (bThick ? 4 : 2) : (bThick ? 2 : 1);
        for (const int y : kStringRows)
        {
            const int nRed = CountColumns(diagram, x - 3, x + 3, y, &CScreenImage::IsRed);
            const int nDark = CountColumns(diagram, x - 3, x + 3, y, &CScreenImage::IsDark);
            if (bLit ? nRed < nWidth - 1 || nDark > 0 : nDark < nWidth || nDark > nWidth + 1 || nRed > 0)
            {
                std::ostringstream out;
                out << (bLit ? "lit" : "unlit") << " string wrong at y " << y << ": " << nDark
                    << " dark and " << nRed << " red columns";
                diffs.push_back(At(nSlot, out.str().c_str()));
                break;
            }
        }

        const int nFret = chord.GetFret(nSlot);
        const int yMark = kTop + kMarkCentre;
        if (nFret < 0)
        {
            if (!diagram.IsDark(x - 2, yMark - 2) || !diagram.IsDark(x + 2, yMark - 2) ||
                !diagram.IsDark(x - 2, yMark + 2) || !diagram.IsDark(x + 2, yMark + 2) ||
                diagram.IsDark(x, yMark - 3))
                diffs.push_back(At(nSlot, "no cross above the nut"));
        }
        else if (nFret == 0)
        {
            if (!diagram.IsWhite(x, yMark) || !AnyDark(diagram, x - 5, yMark, x - 3, yMark) ||
                !AnyDark(diagram, x + 2, yMark, x + 4, yMark) || !AnyDark(diagram, x, yMark - 5, x, yMark - 3))
                diffs.push_back(At(nSlot, "no open circle above the nut"));
        }
        else if (AnyDark(diagram, x - 5, yMark - 5, x + 5, yMark + 5))
            diffs.push_back(At(nSlot, "a mark above the nut of a fretted string"));

        for (int nRow = 1; nRow <= CChord::kFretRowCount; ++nRow)
        {
            const int yDot = FretLineY(nRow - 1) + kMarkCentre;
            const bool bDot = diagram.IsDark(x - 3, yDot) && diagram.IsDark(x + 2, yDot) &&
                              diagram.IsDark(x - 3, yDot - 2) && diagram.IsDark(x + 2, yDot + 1);
            const bool bClear = !diagram.IsDark(x - 3, yDot) && !diagram.IsDark(x + 3, yDot);
            if (nRow == nFret && !bDot)
                diffs.push_back(At(nSlot, ("no dot in row " + std::to_string(nRow)).c_str()));
            if (nRow != nFret && !bClear)
                diffs.push_back(At(nSlot, ("a dot in row " + std::to_string(nRow)).c_str()));
        }
    }

    // Frets between the strings, and the nut: two pixels at position 0, else one.
    for (int nSlot = 0; nSlot < CChord::kStringCount - 1; ++nSlot)
    {
        const int xGap = StringX(nSlot) - kStringSpacing / 2;
        for (int nFretLine = 1; nFretLine <= CChord::kFretRowCount; ++nFretLine)
        {
            const int y = FretLineY(nFretLine);
            if (!AnyDark(diagram, xGap, y - 1, xGap, y + 1))
                diffs.push_back("no fret line at y " + std::to_string(y) + ", x " + std::to_string(xGap));
        }
        int nNutRows = 0;
        for (int y = FretLineY(0) - 4; y <= FretLineY(0) + 4; ++y)
            nNutRows += diagram.IsDark(xGap, y) ? 1 : 0;
        const int nNutWanted = chord.GetPosition() == 0 ? 2 : 1;
        if (nNutRows != nNutWanted)
            diffs.push_back("nut " + std::to_string(nNutRows) + " px thick at x " + std::to_string(xGap) +
                            ", wanted " + std::to_string(nNutWanted));
    }

    // The name spills out of its box on both sides and downwards; the label to the right.
    if (!AnyDark(diagram, kLeft + kNameBox.nLeft - 15, kTop + kNameBox.nTop - 2, kLeft + kNameBox.nRight + 15,
                 kTop + kNameBox.nTop + kNameLineHeight))
        diffs.push_back("no name above the diagram");
    const bool bLabel = AnyDark(diagram, kLeft + kLabelBox.nLeft, kTop + kLabelBox.nTop - 2,
                                kLeft + kLabelBox.nRight + 5, kTop + kLabelBox.nBottom + 8);
    if (chord.GetPosition() != 0 && !chord.GetLabel().empty() && !bLabel)
        diffs.push_back("no base-fret label");
    if (chord.GetPosition() == 0 && bLabel)
        diffs.push_back("a base-fret label at position 0");
    return diffs;
}

unsigned LitStrings(const CScreenImage& diagram)
{
    unsigned nMask = 0;
    for (int nSlot = 0; nSlot < CChord::kStringCount; ++nSlot)
    {
        const int x = StringX(nSlot);
        int nRedRows = 0;
        for (const int y : kStringRows)
            nRedRows += CountColumns(diagram, x - 3, x + 3, y, &CScreenImage::IsRed) > 0 ? 1 : 0;
        if (nRedRows >= 4)
            nMask |= 1u << nSlot;
    }
    return nMask;
}

CScreenImage Drawing(const CScreenImage& diagram)
{
    return diagram.Crop(0, 0, kDrawnWidth, kDrawnHeight);
}

bool IsBlank(const CScreenImage& diagram)
{
    for (int y = 0; y < kDrawnHeight; ++y)
        for (int x = 0; x < kDrawnWidth; ++x)
            if (!diagram.IsWhite(x, y))
                return false;
    return true;
}

std::string Join(const std::vector<std::string>& lines)
{
    std::string str;
    for (const std::string& line : lines)
        str += line + "\n";
    return str;
}

} // namespace chord_picture
