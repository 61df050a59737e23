// SPDX-License-Identifier: MIT
#include "diagram_render.h"

#include "core/atomic_file.h"
#include "chord.h"
#include "chord_diagram.h"
#include "graphics/dc.h"
#include "graphics/gdi_wx.h"
#include "core/text_converter.h"

#include <wx/app.h>
#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/dcsvg.h>
#include <wx/image.h>
#include <wx/init.h>
#include <wx/log.h>

#include <cerrno>
#include <cstdlib>
#include <sys/stat.h>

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

bool IsNonEmptyFile(const std::string& strPath)
{
    struct stat info{};
    return ::stat(strPath.c_str(), &info) == 0 && info.st_size > 0;
}

} // namespace

std::string RenderPng(const CChord& chord, int nScale, unsigned nMask, const std::string& strPath)
{
    CAtomicFile file(strPath);
    if (std::string strError = file.Open(); !strError.empty())
        return strError;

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
    if (!image.SaveFile(wxString::FromUTF8(file.GetTemporaryPath()), wxBITMAP_TYPE_PNG) ||
        !IsNonEmptyFile(file.GetTemporaryPath()))
        return CannotWrite(strPath, errno ? errno : EIO);
    return file.Commit();
}

std::string RenderSvg(const CChord& chord, int nScale, unsigned nMask, const std::string& strPath)
{
    CAtomicFile file(strPath);
    if (std::string strError = file.Open(); !strError.empty())
        return strError;
    {
        wxLogNull quiet;
        // At 96 dots per inch the SVG's size is the picture's size in CSS pixels.
        wxSVGFileDC dc(wxString::FromUTF8(file.GetTemporaryPath()), kDiagramWidth * nScale,
                       kDiagramHeight * nScale, 96.0, wxString(chord.GetName()));
        if (!dc.IsOk())
            return CannotWrite(strPath, errno ? errno : EIO);
        ComposeInto(dc, chord, nScale, nMask);
    }
    if (!IsNonEmptyFile(file.GetTemporaryPath()))
        return CannotWrite(strPath, EIO);
    return file.Commit();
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
