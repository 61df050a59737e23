// SPDX-License-Identifier: MIT
#include "cairo_pictures.h"

#include "chord.h"
#include "chord_diagram.h"
#include "core/text_converter.h"
#include "diagram_words.h"
#include "graphics/dc.h"
#include "graphics_cairo/gdi_cairo.h"
#include "note_names.h"

#include <cairo-pdf.h>
#include <cairo-svg.h>
#include <cairo.h>

#include <algorithm>
#include <cmath>

namespace
{

// The white kept around the drawing when a picture is cropped to it.
constexpr int kCropMargin = 4;

// A part of the window's surface, in its pixels.
struct SBox
{
    // A default box covers the window's whole surface. Render uses that for a full-surface
    // picture, and CropBox both draws with it and returns it when no ink is found.
    int x = 0;
    int y = 0;
    int nWidth = kDiagramWidth;
    int nHeight = kDiagramHeight;
};

// A sheet's cell: the board, its marks, the name above and the base-fret label beside it.
constexpr SBox kSheetCell{5, 26, 150, 165};
// Paper sizes and the margin of a sheet, in points.
constexpr double kA4Width = 595.276;
constexpr double kA4Height = 841.89;
constexpr double kLetterWidth = 612.0;
constexpr double kLetterHeight = 792.0;
constexpr double kPaperMargin = 36.0;

// Cairo may hand over its output in several pieces, so each one is appended. The string passed as
// the closure must stay alive until the surface is finished.
cairo_status_t AppendBytes(void* pClosure, const unsigned char* pData, unsigned int nLength)
{
    static_cast<std::string*>(pClosure)->append(reinterpret_cast<const char*>(pData), nLength);
    return CAIRO_STATUS_SUCCESS;
}

// Replaces characters in a single pass over the input, so the ampersand of an entity just written
// is not escaped again: "A&B<" gives "A&amp;B&lt;". Bytes of multi-byte UTF-8 characters match no
// case and pass through unchanged.
std::string XmlEscaped(const std::string& str)
{
    std::string strOut;
    strOut.reserve(str.size());
    for (const char c : str)
    {
        switch (c)
        {
        case '&':
            strOut += "&amp;";
            break;
        case '<':
            strOut += "&lt;";
            break;
        case '>':
            strOut += "&gt;";
            break;
        case '"':
            strOut += "&quot;";
            break;
        case '\'':
            strOut += "&apos;";
            break;
        default:
            strOut += c;
        }
    }
    return strOut;
}

// A title and a description for screen readers, right inside the SVG's root element.
bool AddSvgWords(std::string& strSvg, const std::string& strTitle, const std::string& strDescription)
{
    // The search for the closing bracket starts at the root tag, because an XML declaration before
    // it has a bracket of its own.
    const std::size_t nRoot = strSvg.find("<svg");
    const std::size_t nEnd = nRoot == std::string::npos ? nRoot : strSvg.find('>', nRoot);
    if (nEnd == std::string::npos)
        return false;
    strSvg.insert(nEnd + 1, "\n<title>" + XmlEscaped(strTitle) + "</title>\n<desc>" + XmlEscaped(strDescription) +
                                "</desc>");
    return true;
}

// Returns an empty string when the surface is sound. Cairo's create functions return an error
// surface rather than null, so callers can pass a new surface here without a null test.
std::string SurfaceError(cairo_surface_t* pSurface, const char* pszWhat)
{
    const cairo_status_t eStatus = cairo_surface_status(pSurface);
    if (eStatus == CAIRO_STATUS_SUCCESS)
        return std::string();
    return std::string("cannot make the ") + pszWhat + ": " + cairo_status_to_string(eStatus);
}

// Ends a drawn surface (it is destroyed): a PNG is encoded into strBytes, an SVG or PDF
// stream is flushed there, and an SVG gains its title and description.
std::string FinishSurface(cairo_surface_t* pSurface, EPictureFormat eFormat, const char* pszWhat,
                          const std::string& strTitle, const std::string& strDescription, std::string& strBytes)
{
    // The PNG has to be encoded before the surface is finished, since a finished surface can no
    // longer be read.
    if (eFormat == EPictureFormat::Png)
        cairo_surface_write_to_png_stream(pSurface, AppendBytes, &strBytes);
    // Finishing makes cairo write what it still holds through AppendBytes, so an SVG or PDF in
    // strBytes is complete only from here on. The status is read afterwards to include errors from
    // that last write, and before the surface is destroyed.
    cairo_surface_finish(pSurface);
    std::string strError = SurfaceError(pSurface, pszWhat);
    cairo_surface_destroy(pSurface);
    if (!strError.empty())
        return strError;
    if (strBytes.empty())
        return std::string("cannot encode the ") + pszWhat;
    if (eFormat == EPictureFormat::Svg && !AddSvgWords(strBytes, strTitle, strDescription))
        return std::string("cannot make the SVG ") + pszWhat;
    return std::string();
}

// The fingering in words; the strings of another instrument or tuning named by the notes
// they sound open, at the capo: "C: G4 open, C4 open, E4 open, A4 3".
std::string DescriptionOf(const CChord* pChord, const SPictureOptions& options)
{
    const std::vector<int>& open = options.diagram.m_openPitches;
    if (open.empty())
        return WideToUtf8(DiagramWordsFor(pChord, options.nMask).strDescription);
    std::vector<std::wstring> names;
    // The pitches are walked from last to first, so A4, E4, C4, G4 become the names G4, C4, E4,
    // A4.
    for (auto it = open.rbegin(); it != open.rend(); ++it)
        names.push_back(theory::ScientificPitchName(*it));
    return WideToUtf8(DiagramWordsFor(pChord, options.nMask, names).strDescription);
}

// Draws the diagram into the context in the surface's pixels, with box's top-left at the
// context's origin.
void DrawInto(CChordDiagram& diagram, cairo_t* pContext, const CChord& chord, unsigned nMask, const SBox& box)
{
    // Saving and restoring confines the shift and the clip to this one drawing, so RenderSheet can
    // draw many cells with one context.
    cairo_save(pContext);
    // For the sheet's cell this shifts by (-5, -26), which puts surface pixel (5, 26) on the
    // context's origin. The clip set next is in the same surface pixels and keeps the rest of the
    // window's drawing out of neighbouring cells.
    cairo_translate(pContext, -box.x, -box.y);
    cairo_rectangle(pContext, box.x, box.y, box.nWidth, box.nHeight);
    cairo_clip(pContext);
    CDC target;
    // The device is made after the shift and clip are set, so what Compose draws goes through
    // both. It is deleted before the context's state is restored.
    target.Attach(CreateDeviceOnCairo(pContext));
    diagram.Compose(&target, &chord, nMask);
    target.DeleteDC();
    cairo_restore(pContext);
}

// The drawing's ink on the window's surface and a margin, within the surface.
SBox CropBox(CChordDiagram& diagram, const CChord& chord, unsigned nMask)
{
    // Measures by drawing once at scale 1 on a throwaway image. The diagram must already have its
    // options, or the box would fit a different drawing.
    cairo_surface_t* pSurface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, kDiagramWidth, kDiagramHeight);
    cairo_t* pContext = cairo_create(pSurface);
    DrawInto(diagram, pContext, chord, nMask, SBox{});
    cairo_destroy(pContext);
    // Cairo requires a flush before the pixels are read directly, so that pending drawing has
    // reached memory.
    cairo_surface_flush(pSurface);
    const unsigned char* pData = cairo_image_surface_get_data(pSurface);
    const int nStride = cairo_image_surface_get_stride(pSurface);
    // The bounds start inside out, so the first ink pixel sets all four. If nRight is still -1
    // after the scan, there was no ink or no pixel data.
    int nLeft = kDiagramWidth;
    int nTop = kDiagramHeight;
    int nRight = -1;
    int nBottom = -1;
    for (int y = 0; pData && y < kDiagramHeight; ++y)
    {
        // The stride is in bytes and may exceed the width times four, so the row is found on the
        // byte pointer before the cast.
        const auto* pRow = reinterpret_cast<const std::uint32_t*>(pData + static_cast<std::ptrdiff_t>(y) * nStride);
        // The mask drops the top byte, which RGB24 leaves unused. Anything but pure white counts
        // as ink, including the pale edge pixels of smoothed lines.
        for (int x = 0; x < kDiagramWidth; ++x)
            if ((pRow[x] & 0xFFFFFF) != 0xFFFFFF)
            {
                nLeft = std::min(nLeft, x);
                nRight = std::max(nRight, x);
                nTop = std::min(nTop, y);
                nBottom = std::max(nBottom, y);
            }
    }
    cairo_surface_destroy(pSurface);
    if (nRight < 0)
        return SBox{};
    SBox box;
    // Ink bounds are inclusive, hence the + 1 on the far side. Ink from x = 10 to 99 gives x = 6
    // and a width of 104 - 6 = 98, if the surface is that wide; ink at x = 2 clamps the left edge
    // to 0.
    box.x = std::max(nLeft - kCropMargin, 0);
    box.y = std::max(nTop - kCropMargin, 0);
    box.nWidth = std::min(nRight + 1 + kCropMargin, kDiagramWidth) - box.x;
    box.nHeight = std::min(nBottom + 1 + kCropMargin, kDiagramHeight) - box.y;
    return box;
}

std::string PictureTitle(const CChord& chord, std::string& strTitle)
{
    if (std::string strError = SvgTitleError(chord.GetName()); !strError.empty())
        return strError;
    strTitle = WideToUtf8(chord.GetName());
    return std::string();
}

} // namespace

CCairoPictures::CCairoPictures() : m_pDiagram(std::make_unique<CChordDiagram>(nullptr)) {}

CCairoPictures::~CCairoPictures() = default;

// Returns an empty string on success and otherwise the error text. A refused SVG title returns
// before strBytes is cleared, so the caller's earlier contents remain in that case.
std::string CCairoPictures::Render(const CChord& chord, EPictureFormat eFormat, const SPictureOptions& options,
                                     std::string& strBytes)
{
    std::string strTitle;
    if (eFormat == EPictureFormat::Svg)
        if (std::string strError = PictureTitle(chord, strTitle); !strError.empty())
            return strError;
    // The words of an SVG or PDF; a PNG has none.
    const std::string strDescription = eFormat == EPictureFormat::Png ? std::string() : DescriptionOf(&chord, options);
    // The diagram is shared by all calls and keeps its last options, so they are set each time,
    // before CropBox measures with them.
    m_pDiagram->SetOptions(options.diagram);
    const SBox box = options.bFullSurface ? SBox{} : CropBox(*m_pDiagram, chord, options.nMask);
    const int nWidth = box.nWidth * options.nScale;
    const int nHeight = box.nHeight * options.nScale;
    // AppendBytes only adds to the string, so old contents would end up in front of the new
    // picture.
    strBytes.clear();

    cairo_surface_t* pSurface = nullptr;
    switch (eFormat)
    {
    case EPictureFormat::Png:
        pSurface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, nWidth, nHeight);
        break;
    case EPictureFormat::Svg:
        pSurface = cairo_svg_surface_create_for_stream(AppendBytes, &strBytes, nWidth, nHeight);
        // At 96 dots per inch the SVG's size is the picture's size in CSS pixels.
        cairo_svg_surface_set_document_unit(pSurface, CAIRO_SVG_UNIT_PX);
        break;
    case EPictureFormat::Pdf:
        pSurface = cairo_pdf_surface_create_for_stream(AppendBytes, &strBytes, nWidth, nHeight);
        cairo_pdf_surface_set_metadata(pSurface, CAIRO_PDF_METADATA_TITLE, WideToUtf8(chord.GetName()).c_str());
        cairo_pdf_surface_set_metadata(pSurface, CAIRO_PDF_METADATA_SUBJECT, strDescription.c_str());
        break;
    }
    if (std::string strError = SurfaceError(pSurface, "picture"); !strError.empty())
    {
        cairo_surface_destroy(pSurface);
        return strError;
    }
    cairo_t* pContext = cairo_create(pSurface);
    // The scale is set before DrawInto, whose shift and clip therefore stay in diagram pixels: a
    // 98 by 120 box at scale 2 fills 196 by 240.
    cairo_scale(pContext, options.nScale, options.nScale);
    DrawInto(*m_pDiagram, pContext, chord, options.nMask, box);
    cairo_destroy(pContext);
    return FinishSurface(pSurface, eFormat, "picture", strTitle, strDescription, strBytes);
}

std::string CCairoPictures::RenderSheet(const std::vector<const CChord*>& chords, EPictureFormat eFormat,
                                          const SSheetOptions& options, std::string& strBytes)
{
    std::string strTitle = "Chords:";
    std::string strDescription;
    for (const CChord* pChord : chords)
    {
        // One name refused as an SVG title fails the whole sheet, before anything is drawn.
        if (eFormat == EPictureFormat::Svg)
            if (std::string strError = SvgTitleError(pChord->GetName()); !strError.empty())
                return strError;
        strTitle += (pChord == chords.front() ? " " : ", ") + WideToUtf8(pChord->GetName());
        strDescription += (strDescription.empty() ? "" : ". ") +
                          DescriptionOf(pChord, options.picture);
    }
    m_pDiagram->SetOptions(options.picture.diagram);
    // At least one column, since the count is a divisor below. Rows round up: 7 chords in 3
    // columns give (7 + 3 - 1) / 3 = 3.
    const int nColumns = std::max(options.nColumns, 1);
    const int nRows = static_cast<int>((chords.size() + static_cast<std::size_t>(nColumns) - 1) / nColumns);
    const bool bLetter = options.ePaper == EPaper::Letter;
    const double dPaperWidth = bLetter ? kLetterWidth : kA4Width;
    const double dPaperHeight = bLetter ? kLetterHeight : kA4Height;

    // A cell's size on the picture and the rows of a page.
    double dCellScale = 1.0;
    double dMargin = 0.0;
    double dWidth = 0.0;
    double dHeight = 0.0;
    // PNG and SVG keep this value, so all their rows fall on one page and the page break below is
    // never reached. An empty sheet still gets the height of one row.
    int nRowsPerPage = std::max(nRows, 1);
    if (eFormat == EPictureFormat::Png)
    {
        dCellScale = options.picture.nScale;
        dWidth = nColumns * kSheetCell.nWidth * dCellScale;
        dHeight = std::max(nRows, 1) * kSheetCell.nHeight * dCellScale;
    }
    else
    {
        dMargin = kPaperMargin;
        // Columns share the width between the margins. Three on A4 give (595.276 - 72) / 450,
        // about 1.163, so a cell is about 191.9 points high.
        dCellScale = (dPaperWidth - 2 * dMargin) / (nColumns * kSheetCell.nWidth);
        dWidth = dPaperWidth;
        if (eFormat == EPictureFormat::Pdf)
        {
            // Only whole rows count: 769.89 / 191.9 gives 4 on that A4 page. The minimum of 1
            // keeps the modulo in the drawing loop from dividing by zero.
            nRowsPerPage = std::max(1, static_cast<int>((dPaperHeight - 2 * dMargin) / (kSheetCell.nHeight * dCellScale)));
            dHeight = dPaperHeight;
        }
        else
            dHeight = 2 * dMargin + std::max(nRows, 1) * kSheetCell.nHeight * dCellScale;
    }

    strBytes.clear();
    cairo_surface_t* pSurface = nullptr;
    switch (eFormat)
    {
    case EPictureFormat::Png:
        pSurface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, static_cast<int>(dWidth), static_cast<int>(dHeight));
        break;
    case EPictureFormat::Svg:
        pSurface = cairo_svg_surface_create_for_stream(AppendBytes, &strBytes, dWidth, dHeight);
        cairo_svg_surface_set_document_unit(pSurface, CAIRO_SVG_UNIT_PT);
        break;
    case EPictureFormat::Pdf:
        pSurface = cairo_pdf_surface_create_for_stream(AppendBytes, &strBytes, dWidth, dHeight);
        cairo_pdf_surface_set_metadata(pSurface, CAIRO_PDF_METADATA_TITLE, strTitle.c_str());
        break;
    }
    if (std::string strError = SurfaceError(pSurface, "sheet"); !strError.empty())
    {
        cairo_surface_destroy(pSurface);
        return strError;
    }
    cairo_t* pContext = cairo_create(pSurface);
    // A new RGB24 image is black and a vector page has no ground, so the white is painted
    // explicitly.
    cairo_set_source_rgb(pContext, 1, 1, 1);
    cairo_paint(pContext);
    for (std::size_t i = 0; i < chords.size(); ++i)
    {
        const int nRow = static_cast<int>(i) / nColumns;
        const int nColumn = static_cast<int>(i) % nColumns;
        const int nPageRow = nRow % nRowsPerPage;
        // Breaks the page at the first cell of a row that starts one, except the very first. With
        // 3 columns and 4 rows a page, that is chord index 12. The new page is blank and needs its
        // own white.
        if (nRow > 0 && nPageRow == 0 && nColumn == 0)
        {
            cairo_show_page(pContext);
            cairo_set_source_rgb(pContext, 1, 1, 1);
            cairo_paint(pContext);
        }
        cairo_save(pContext);
        // The shift comes before the scale, so it is in output units and carries dCellScale
        // itself: column 1 of the A4 example starts at 36 + 150 * 1.163, about 210.4 points.
        cairo_translate(pContext, dMargin + nColumn * kSheetCell.nWidth * dCellScale,
                        dMargin + nPageRow * kSheetCell.nHeight * dCellScale);
        cairo_scale(pContext, dCellScale, dCellScale);
        DrawInto(*m_pDiagram, pContext, *chords[i], options.picture.nMask, kSheetCell);
        cairo_restore(pContext);
    }
    cairo_destroy(pContext);
    return FinishSurface(pSurface, eFormat, "sheet", strTitle, strDescription, strBytes);
}
