// SPDX-License-Identifier: MIT
#include "diagram_render.h"

#include "chord.h"
#include "chord_diagram.h"
#include "core/memory_file.h"
#include "core/text_converter.h"
#include "graphics/dc.h"
#include "graphics/gdi_wx.h"

#include <wx/app.h>
#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/dcsvg.h>
#include <wx/image.h>
#include <wx/init.h>
#include <wx/log.h>
#include <wx/mstream.h>

#include <cstdlib>

namespace
{

// Draws the picture through the renderer straight into a toolkit DC scaled by nScale.
void ComposeInto(wxDC& dc, const CChord& chord, int nScale, unsigned nMask)
{
    dc.SetUserScale(nScale, nScale);
    CDC target;
    target.Attach(CreateDeviceOnWxDC(&dc));
    CChordDiagram diagram(nullptr);
    diagram.Compose(&target, &chord, nMask);
}

} // namespace

std::string RenderPng(const CChord& chord, int nScale, unsigned nMask, std::string& strBytes)
{
    wxBitmap bitmap;
    bitmap.Create(kDiagramWidth * nScale, kDiagramHeight * nScale);
    if (!bitmap.IsOk())
        return "cannot make a picture of " + std::to_string(kDiagramWidth * nScale) + " x " +
               std::to_string(kDiagramHeight * nScale) + " pixels";
    {
        wxMemoryDC dc(bitmap);
        ComposeInto(dc, chord, nScale, nMask);
    }
    const wxImage image = bitmap.ConvertToImage();
    wxLogNull quiet; // a failure is reported below, once
    wxMemoryOutputStream stream;
    if (!image.SaveFile(stream, wxBITMAP_TYPE_PNG) || stream.GetSize() == 0)
        return "cannot encode the picture as PNG";
    strBytes.resize(static_cast<std::size_t>(stream.GetSize()));
    stream.CopyTo(strBytes.data(), strBytes.size());
    return std::string();
}

std::string RenderSvg(const CChord& chord, int nScale, unsigned nMask, std::string& strBytes)
{
    // The SVG device writes only to a file by name: one in memory, by a name of plain ASCII.
    CMemoryFile file;
    if (!file.IsOk())
        return "cannot make the SVG picture: " + WideToUtf8(file.GetError());
    {
        wxLogNull quiet;
        // At 96 dots per inch the SVG's size is the picture's size in CSS pixels.
        wxSVGFileDC dc(wxString(file.GetPath().native()), kDiagramWidth * nScale, kDiagramHeight * nScale, 96.0,
                       wxString(chord.GetName()));
        if (!dc.IsOk())
            return "cannot make the SVG picture";
        ComposeInto(dc, chord, nScale, nMask);
    }
    strBytes = file.Read();
    if (strBytes.empty())
        return "cannot make the SVG picture";
    return std::string();
}

CToolkit::~CToolkit()
{
    if (m_bStarted)
        wxEntryCleanup();
}

std::string CToolkit::Start()
{
    const char* pszDisplay = std::getenv("DISPLAY");
    const char* pszWayland = std::getenv("WAYLAND_DISPLAY");
    if ((!pszDisplay || !*pszDisplay) && (!pszWayland || !*pszWayland))
        return "render needs a display to draw text and bitmaps: set DISPLAY (for example, run under xvfb-run)";
    wxApp::SetInstance(new wxApp);
    int nArgc = 1;
    char szName[] = "velantro-chord";
    char* argv[] = {szName, nullptr};
    if (!wxEntryStart(nArgc, argv))
        return "render cannot start the toolkit on the display \"" +
               std::string(pszDisplay ? pszDisplay : pszWayland) + "\"";
    m_bStarted = true;
    wxLog::SetActiveTarget(new wxLogStderr);
    wxInitAllImageHandlers();
    return std::string();
}
