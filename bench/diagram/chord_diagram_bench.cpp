// SPDX-License-Identifier: MIT
// One full drawing of the diagram plus its copy to a target, as each chord choice,
// strum step and stylus move costs.
#include "chord.h"
#include "chord_diagram.h"
#include "graphics/dc.h"
#include "graphics_cairo/gdi_cairo.h"
#include "graphics_wx/gdi_wx.h"
#include "graphics_wx/window_dc.h"

#include <cairo.h>

#include <benchmark/benchmark.h>

#include <wx/app.h>
#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/frame.h>
#include <wx/init.h>

#include <memory>

namespace
{

// A target of the surface's size over a memory bitmap.
class CMemoryTarget
{
public:
    CMemoryTarget() : m_bitmap(kDiagramWidth, kDiagramHeight), m_memoryDC(m_bitmap) { m_dc.Attach(CreateDeviceOnWxDC(&m_memoryDC)); }
    CDC* GetDC() { return &m_dc; }

private:
    wxBitmap m_bitmap;
    wxMemoryDC m_memoryDC;
    CDC m_dc;
};

// Argument 0: the pocket style; 1: the songbook style with its fingers, barre and a row
// of note names, beside it in the same run.
void BM_DrawIntoMemoryTarget(benchmark::State& state)
{
    CMemoryTarget window;
    CChordDiagram diagram(window.GetDC());
    if (state.range(0) == 1)
    {
        SDiagramOptions options;
        options.m_eStyle = EDiagramStyle::Songbook;
        options.m_eLabels = EDiagramLabels::Notes;
        diagram.SetOptions(options);
    }
    const CChord chord(L"G;G (3fr);3;1,3,3,2,1,1");
    CMemoryTarget target;
    unsigned nMask = 0;
    for (auto _ : state)
    {
        diagram.Draw(&chord, target.GetDC(), nMask);
        nMask = (nMask + 1) & 0x3F;
    }
}
BENCHMARK(BM_DrawIntoMemoryTarget)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// The file side: the same picture composed through cairo into an image, as render does.
void BM_ComposeThroughCairo(benchmark::State& state)
{
    cairo_surface_t* pSurface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, kDiagramWidth, kDiagramHeight);
    cairo_t* pContext = cairo_create(pSurface);
    CDC target;
    target.Attach(CreateDeviceOnCairo(pContext));
    CChordDiagram diagram(nullptr);
    const CChord chord(L"G;G (3fr);3;1,3,3,2,1,1");
    unsigned nMask = 0;
    for (auto _ : state)
    {
        diagram.Compose(&target, &chord, nMask);
        nMask = (nMask + 1) & 0x3F;
    }
    target.DeleteDC();
    cairo_destroy(pContext);
    cairo_surface_destroy(pSurface);
}
BENCHMARK(BM_ComposeThroughCairo)->Unit(benchmark::kMicrosecond);

// The strum's path: a window device context got, drawn through and released (which
// pushes the drawing to the screen).
void BM_DrawThroughWindowDC(benchmark::State& state)
{
    auto* pFrame = new wxFrame(nullptr, wxID_ANY, "bench");
    pFrame->SetClientSize(240, 360);
    pFrame->Show();
    for (int i = 0; i < 50; ++i)
        wxTheApp->Yield(true);

    std::unique_ptr<CChordDiagram> pDiagram;
    {
        CWindowDC dc(pFrame, wxRect(wxPoint(0, 40), wxSize(kDiagramWidth, kDiagramHeight)));
        pDiagram = std::make_unique<CChordDiagram>(&dc);
    }
    const CChord chord(L"G;G (3fr);3;1,3,3,2,1,1");
    unsigned nMask = 0;
    for (auto _ : state)
    {
        CWindowDC dc(pFrame, wxRect(wxPoint(0, 40), wxSize(kDiagramWidth, kDiagramHeight)));
        pDiagram->Draw(&chord, &dc, nMask);
        nMask = (nMask + 1) & 0x3F;
    }
    pDiagram.reset();
    pFrame->Destroy();
    wxTheApp->Yield(true);
}
BENCHMARK(BM_DrawThroughWindowDC)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    wxApp::SetInstance(new wxApp);
    int nWxArgc = 1;
    char* wxArgv[] = {argv[0], nullptr};
    if (!wxEntryStart(nWxArgc, wxArgv))
        return 1;
    wxTheApp->CallOnInit();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    wxEntryCleanup();
    return 0;
}
