// SPDX-License-Identifier: MIT
#pragma once

#include "diagram_options.h"

#include <memory>
#include <string>
#include <vector>

class CChord;
class CPictureDrawer;

// Pictures of chord diagrams drawn by the window's own renderer through cairo, with no
// display: PNG, SVG and PDF, as the bytes of their file. Errors come back as a text,
// empty on success.
inline constexpr int kMinScale = 1;
inline constexpr int kMaxScale = 10;

enum class EPictureFormat
{
    Png,
    Svg,
    Pdf,
};

// How one diagram is drawn: the picture's own options, and the diagram's style, labels,
// capo and hand as the window draws them (pocket by default).
struct SPictureOptions
{
    int nScale = 1;            // times the window's size, drawn at that size, not enlarged
    unsigned nMask = 0;        // strings drawn lit, 1 << slot
    bool bFullSurface = false; // the window's whole surface; else the drawing and a margin
    SDiagramOptions diagram;
};

enum class EPaper
{
    A4,
    Letter,
};

// A sheet of diagrams in rows of nColumns: PDF on pages of the paper; SVG one picture of
// the paper's width as tall as the rows need; PNG one picture of the cells at the
// window's own pixels.
struct SSheetOptions
{
    int nColumns = 4;
    EPaper ePaper = EPaper::A4;
    SPictureOptions picture;
};

// Why a chord's name cannot be the title of an SVG picture (control characters, which
// XML cannot hold), empty when it can.
std::string SvgTitleError(const std::wstring& strName);

// Draws any number of pictures with one renderer, the drawing module's: an error for
// each picture when that module cannot be loaded.
class CDiagramPictures
{
public:
    CDiagramPictures();
    ~CDiagramPictures();
    CDiagramPictures(const CDiagramPictures&) = delete;
    CDiagramPictures& operator=(const CDiagramPictures&) = delete;

    std::string Render(const CChord& chord, EPictureFormat eFormat, const SPictureOptions& options,
                       std::string& strBytes);
    std::string RenderSheet(const std::vector<const CChord*>& chords, EPictureFormat eFormat,
                            const SSheetOptions& options, std::string& strBytes);

private:
    std::string m_strModuleError; // before the drawer, which the constructor makes with it
    std::unique_ptr<CPictureDrawer> m_pDrawer;
};
