// SPDX-License-Identifier: MIT
#include "graphics_wx/window_dc.h"

#include "chord.h"
#include "chord_diagram.h"
#include "graphics_wx/paint_dc.h"
#include "pixel_target.h"
#include "shot_path.h"
#include "x_display.h"

#include <gtest/gtest.h>

#include <wx/app.h>
#include <wx/button.h>
#include <wx/combobox.h>
#include <wx/dcclient.h>
#include <wx/frame.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

namespace
{

// Where the diagram's (0, 0) lies in the client area: below a bar, as in the dialog.
const wxPoint kOrigin(0, 40);
// The area that the diagram is drawn in there.
const wxRect kArea(kOrigin, wxSize(kDiagramWidth, kDiagramHeight));

// The screen's pixels, read on a display connection of its own: what the program has
// actually sent to the server.
wxImage ReadScreen(const wxRect& rect)
{
    CXDisplay screen;
    if (!screen.Open())
        return wxImage();
    return ToWxImage(screen.Capture({rect.x, rect.y, rect.width, rect.height}));
}

// A shown top-level window with two controls lying over the diagram area: the button
// across the lower strings, the combo box over the white part below the board.
class WindowDCTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_pFrame = new wxFrame(nullptr, wxID_ANY, "window dc test", wxPoint(50, 50), wxDefaultSize,
                               wxDEFAULT_FRAME_STYLE & ~wxRESIZE_BORDER);
        m_pFrame->SetBackgroundColour(wxColour(0xC0, 0xD0, 0xE0));
        m_pButton = new wxButton(m_pFrame, wxID_ANY, "Play Chord", kOrigin + wxPoint(60, 130), wxSize(110, 34));
        m_pCombo = new wxComboBox(m_pFrame, wxID_ANY, "E", kOrigin + wxPoint(20, 230), wxSize(150, -1));
        m_pCombo->Append("E");
        m_pFrame->SetClientSize(260, 400);
        m_pFrame->Bind(wxEVT_PAINT, &WindowDCTest::OnPaint, this);
        m_pFrame->Show();
        ASSERT_TRUE(WaitUntilShown(m_pFrame));
    }

    void TearDown() override
    {
        if (m_pFrame)
            m_pFrame->Destroy();
        Flush();
    }

    // The client area as it is on the screen now.
    wxImage ReadClient()
    {
        return ReadScreen(wxRect(m_pFrame->ClientToScreen(wxPoint(0, 0)), m_pFrame->GetClientSize()));
    }

    void OnPaint(wxPaintEvent& event)
    {
        if (!m_pPaintedDiagram)
        {
            event.Skip();
            return;
        }
        CPaintDC dc(m_pFrame, kArea);
        m_pPaintedDiagram->Repaint(&dc);
        ++m_nPaints;
    }

    static wxImage Part(const wxImage& image, const wxRect& rect) { return image.GetSubImage(rect); }

    wxFrame* m_pFrame = nullptr;
    wxButton* m_pButton = nullptr;
    wxComboBox* m_pCombo = nullptr;
    CChordDiagram* m_pPaintedDiagram = nullptr; // repainted by the frame's paint handler
    int m_nPaints = 0;                          // of m_pPaintedDiagram
};

TEST_F(WindowDCTest, DrawingLeavesTheControlsAlone)
{
    const wxImage before = ReadClient();
    ASSERT_TRUE(before.IsOk());
    const wxRect rcButton = m_pButton->GetRect();
    const wxRect rcCombo = m_pCombo->GetRect();

    const CChord chord(L"G;G (3fr);3;1,3,3,2,1,1");
    CDC* pDC = new CWindowDC(m_pFrame, kArea);
    auto* pDiagram = new CChordDiagram(pDC);
    delete pDC;
    pDC = new CWindowDC(m_pFrame, kArea);
    pDiagram->Draw(&chord, pDC, 0x08);
    delete pDC;

    const wxImage after = ReadClient();
    ASSERT_TRUE(after.IsOk());
    EXPECT_EQ(CountDifferences(Part(before, rcButton), Part(after, rcButton)), 0) << "button painted over";
    EXPECT_EQ(CountDifferences(Part(before, rcCombo), Part(after, rcCombo)), 0) << "combo box painted over";

    // Around them the diagram is there, at the origin: lit slot 3, the nut, a dot.
    EXPECT_TRUE(IsRed(after, kOrigin.x + 53, kOrigin.y + 100));
    EXPECT_TRUE(IsBlack(after, kOrigin.x + 60, kOrigin.y + 70));
    EXPECT_TRUE(IsBlack(after, kOrigin.x + 25, kOrigin.y + 80));
    EXPECT_TRUE(IsWhite(after, rcCombo.GetLeft() - 2, rcCombo.GetTop() + 5)) << "white surface beside the combo";
    EXPECT_TRUE(IsWhite(after, rcButton.GetRight() + 2, rcButton.GetTop() + 5)) << "white surface beside the button";
    // Nothing outside the 240 x 320 area.
    EXPECT_EQ(CountDifferences(Part(before, wxRect(0, 0, 260, kOrigin.y)), Part(after, wxRect(0, 0, 260, kOrigin.y))),
              0);
    EXPECT_EQ(CountDifferences(Part(before, wxRect(240, 0, 20, 400)), Part(after, wxRect(240, 0, 20, 400))), 0);
    EXPECT_EQ(CountDifferences(Part(before, wxRect(0, kOrigin.y + 320, 240, 40)),
                               Part(after, wxRect(0, kOrigin.y + 320, 240, 40))),
              0);

    if (const auto path = ShotPath("g_3fr_slot3_lit"))
        after.SaveFile(path->string(), wxBITMAP_TYPE_PNG);
    delete pDiagram;
}

// The strum lights a string and then blocks the user-interface thread: what it drew
// must be on the screen during that pause, without the event loop running.
TEST_F(WindowDCTest, ReleasedDrawingIsOnScreenWhileTheThreadSleeps)
{
    CDC* pDC = new CWindowDC(m_pFrame, kArea);
    CChordDiagram diagram(pDC);
    delete pDC;

    const CChord chord(L"E;E;0;0,2,2,1,0,0");
    std::mutex mutex;
    std::condition_variable released;
    bool bReleased = false;
    wxImage seen;
    const wxRect rcClient(m_pFrame->ClientToScreen(wxPoint(0, 0)), wxSize(240, 360));
    std::thread reader(
        [&]
        {
            std::unique_lock<std::mutex> lock(mutex);
            released.wait(lock, [&] { return bReleased; });
            seen = ReadScreen(rcClient);
        });

    for (int nSlot = 5; nSlot >= 3; --nSlot)
    {
        pDC = new CWindowDC(m_pFrame, kArea);
        diagram.Draw(&chord, pDC, 1u << nSlot);
        delete pDC;
        if (nSlot == 3)
        {
            std::lock_guard<std::mutex> lock(mutex);
            bReleased = true;
            released.notify_one();
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    reader.join();

    ASSERT_TRUE(seen.IsOk());
    const int y = kOrigin.y + 145; // between the dots and the last fret lines
    EXPECT_TRUE(IsRed(seen, kOrigin.x + 53, y)) << "slot 3 lit on screen";
    EXPECT_TRUE(IsBlack(seen, kOrigin.x + 39, y)) << "slot 4 no longer lit";
    EXPECT_TRUE(IsBlack(seen, kOrigin.x + 25, y));
}

// The paint handler's device context shows the last picture with the same origin and
// the same respect for the controls.
TEST_F(WindowDCTest, PaintDCRepaintsTheLastPicture)
{
    CDC* pDC = new CWindowDC(m_pFrame, kArea);
    CChordDiagram diagram(pDC);
    delete pDC;
    const CChord chord(L"A;A (5fr);5;-1,1,3,3,3,1");
    pDC = new CWindowDC(m_pFrame, kArea);
    diagram.Draw(&chord, pDC, 0x04);
    delete pDC;
    const wxImage drawn = ReadClient();

    m_pPaintedDiagram = &diagram;
    m_pFrame->Refresh();
    ASSERT_TRUE(PumpUntil([&] { return m_nPaints > 0; }, 3000)) << "no paint after the refresh";
    const wxImage repainted = ReadClient();
    m_pPaintedDiagram = nullptr;
    ASSERT_TRUE(repainted.IsOk());
    EXPECT_EQ(CountDifferences(drawn, repainted), 0);
    EXPECT_TRUE(IsRed(repainted, kOrigin.x + 67, kOrigin.y + 100));
    EXPECT_FALSE(IsWhite(repainted, m_pButton->GetRect().GetLeft() + 3, m_pButton->GetRect().GetTop() + 3));
}

// The dialog builds its renderer during initialisation, before it is first shown.
TEST(WindowDC, RendererBuiltBeforeTheWindowIsShown)
{
    auto* pFrame = new wxFrame(nullptr, wxID_ANY, "not yet shown", wxPoint(400, 50));
    pFrame->SetClientSize(240, 360);
    CDC* pDC = new CWindowDC(pFrame, kArea);
    auto* pDiagram = new CChordDiagram(pDC);
    delete pDC;

    pFrame->Show();
    ASSERT_TRUE(WaitUntilShown(pFrame));
    pDC = new CWindowDC(pFrame, kArea);
    const CChord chord(L"D;D;0;-1,-1,0,2,3,2");
    pDiagram->Draw(&chord, pDC, 0x01);
    delete pDC;

    const wxImage image = ReadScreen(wxRect(pFrame->ClientToScreen(wxPoint(0, 0)), wxSize(240, 360)));
    ASSERT_TRUE(image.IsOk());
    EXPECT_TRUE(IsRed(image, kOrigin.x + 95, kOrigin.y + 145)) << "slot 0 lit";
    EXPECT_TRUE(IsBlack(image, kOrigin.x + 60, kOrigin.y + 69)) << "two-pixel nut";
    EXPECT_TRUE(IsWhite(image, kOrigin.x + 200, kOrigin.y + 300));
    delete pDiagram;
    pFrame->Destroy();
    Flush();
}

} // namespace
