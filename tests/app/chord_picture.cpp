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

// Rows just below each fret line and the nut, clear of every dot.
constexpr int kStringRows[] = {73, 93, 113, 133, 153, 167};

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
    for (int nSlot = 5; nSlot >= 0; --nSlot)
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
        const int yMark = kTop + 10;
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
            const int yDot = FretLineY(nRow - 1) + kFretRowHeight / 2;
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
    for (const int xGap : {32, 46, 60, 74, 88})
    {
        for (int nFretLine = 1; nFretLine <= CChord::kFretRowCount; ++nFretLine)
        {
            const int y = FretLineY(nFretLine);
            if (!AnyDark(diagram, xGap, y - 1, xGap, y + 1))
                diffs.push_back("no fret line at y " + std::to_string(y) + ", x " + std::to_string(xGap));
        }
        int nNutRows = 0;
        for (int y = kTop + 16; y <= kTop + 24; ++y)
            nNutRows += diagram.IsDark(xGap, y) ? 1 : 0;
        const int nNutWanted = chord.GetPosition() == 0 ? 2 : 1;
        if (nNutRows != nNutWanted)
            diffs.push_back("nut " + std::to_string(nNutRows) + " px thick at x " + std::to_string(xGap) +
                            ", wanted " + std::to_string(nNutWanted));
    }

    if (!AnyDark(diagram, kLeft + 5, kTop - 22, kLeft + 65, kTop - 2))
        diffs.push_back("no name above the diagram");
    const bool bLabel = AnyDark(diagram, kLeft + 80, kTop + 20, kLeft + 125, kTop + 40);
    if (chord.GetPosition() != 0 && !chord.GetLabel().empty() && !bLabel)
        diffs.push_back("no base-fret label");
    if (chord.GetPosition() == 0 && bLabel)
        diffs.push_back("a base-fret label at position 0");
    return diffs;
}

unsigned LitStrings(const CScreenImage& diagram)
{
    unsigned nMask = 0;
    for (int nSlot = 0; nSlot < 6; ++nSlot)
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
