// SPDX-License-Identifier: MIT
// The program under a desktop scale of 2: the window at twice its size and the diagram
// drawn at the screen's resolution, sharp to the pixel, not an enlarged picture; the
// stylus still works in the window's own coordinates.
#include "audio_analysis.h"
#include "chord.h"
#include "chord_picture.h"
#include "diagram_geometry.h"
#include "velantro_session.h"
#include "wait_until.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

namespace
{

constexpr int kScale = 2;
constexpr int kTop = kDiagramTop;
// Rows just below each fret line and the nut, clear of every dot.
constexpr int kStringRows[] = {73, 93, 113, 133, 153, 167};

// Pure black; anything between it and white (or red) is the smear of an enlargement.
bool IsInk(const CScreenImage& image, int x, int y)
{
    const CRgb p = image.At(x, y);
    return p.r >= 0 && p.r < 40 && p.g < 40 && p.b < 40;
}

bool IsGrey(const CScreenImage& image, int x, int y)
{
    return !IsInk(image, x, y) && !image.IsWhite(x, y) && !image.IsRed(x, y);
}

// Pen width of the string of a slot, in client pixels.
int PenWidth(int nSlot, bool bLit)
{
    return (nSlot >= 3 ? 2 : 1) * (bLit ? 2 : 1);
}

struct Band
{
    int nFirst = -1; // first screen column of the string's colour, -1 when none
    int nColumns = 0; // of its colour
    int nGrey = 0;
};

// The string of a slot across screen row y, in screen pixels.
Band StringBand(const CScreenImage& diagram, int nScale, int nSlot, int y, bool bLit)
{
    const int x = chord_picture::StringX(nSlot);
    Band band;
    for (int sx = (x - 4) * nScale; sx < (x + 5) * nScale; ++sx)
    {
        if (bLit ? diagram.IsRed(sx, y) : IsInk(diagram, sx, y))
        {
            band.nFirst = band.nFirst < 0 ? sx : band.nFirst;
            ++band.nColumns;
        }
        band.nGrey += IsGrey(diagram, sx, y) ? 1 : 0;
    }
    return band;
}

// Every string, on both screen rows of each client row checked, is scale x its pen
// width wide, starts where the pen starts (w / 2 left of the string's column) and has
// no grey column; one line per string that is not.
std::vector<std::string> StringFaults(const CScreenImage& diagram, int nScale, unsigned nLitMask)
{
    std::vector<std::string> faults;
    for (int nSlot = 5; nSlot >= 0; --nSlot)
    {
        const bool bLit = nLitMask & (1u << nSlot);
        const int nWidth = PenWidth(nSlot, bLit);
        const int nFirst = (chord_picture::StringX(nSlot) - nWidth / 2) * nScale;
        for (const int y : kStringRows)
            for (int nRow = 0; nRow < nScale; ++nRow)
            {
                const Band band = StringBand(diagram, nScale, nSlot, y * nScale + nRow, bLit);
                if (band.nColumns != nWidth * nScale || band.nFirst != nFirst || band.nGrey != 0)
                {
                    std::ostringstream out;
                    out << "slot " << nSlot << (bLit ? " lit" : "") << " at screen row " << y * nScale + nRow << ": "
                        << band.nColumns << " columns from " << band.nFirst << " and " << band.nGrey
                        << " grey, wanted " << nWidth * nScale << " from " << nFirst << " and none grey";
                    faults.push_back(out.str());
                }
            }
    }
    return faults;
}

// One screen pixel of each scale x scale block: the picture at client resolution.
CScreenImage Sampled(const CScreenImage& image, int nScale)
{
    CScreenImage sampled;
    sampled.m_nWidth = image.m_nWidth / nScale;
    sampled.m_nHeight = image.m_nHeight / nScale;
    for (int y = 0; y < sampled.m_nHeight; ++y)
        for (int x = 0; x < sampled.m_nWidth; ++x)
        {
            const CRgb p = image.At(x * nScale, y * nScale);
            sampled.m_rgb.insert(sampled.m_rgb.end(), {static_cast<std::uint8_t>(p.r), static_cast<std::uint8_t>(p.g),
                                                       static_cast<std::uint8_t>(p.b)});
        }
    return sampled;
}

struct Blocks
{
    int nInked = 0;
    int nMixed = 0;
};

// The scale x scale blocks of screen pixels that stand for one client pixel, over a
// rectangle of client pixels: those with ink, and those whose pixels differ. An enlarged
// picture has no mixed block; one drawn at the screen's resolution has them along every
// rounded edge.
Blocks CountBlocks(const CScreenImage& diagram, int nScale, int x0, int y0, int x1, int y1)
{
    Blocks blocks;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
        {
            const CRgb first = diagram.At(x * nScale, y * nScale);
            bool bInk = false;
            bool bMixed = false;
            for (int dy = 0; dy < nScale; ++dy)
                for (int dx = 0; dx < nScale; ++dx)
                {
                    const CRgb p = diagram.At(x * nScale + dx, y * nScale + dy);
                    bInk = bInk || !diagram.IsWhite(x * nScale + dx, y * nScale + dy);
                    bMixed = bMixed || std::abs(p.r - first.r) > 8 || std::abs(p.g - first.g) > 8 ||
                             std::abs(p.b - first.b) > 8;
                }
            blocks.nInked += bInk ? 1 : 0;
            blocks.nMixed += bMixed ? 1 : 0;
        }
    return blocks;
}

// Bounding box of the dark pixels in a rectangle of client pixels, in screen pixels.
CXDisplay::Rect InkBox(const CScreenImage& diagram, int nScale, int x0, int y0, int x1, int y1)
{
    int nLeft = 1 << 30, nTop = 1 << 30, nRight = -1, nBottom = -1;
    for (int y = y0 * nScale; y < y1 * nScale; ++y)
        for (int x = x0 * nScale; x < x1 * nScale; ++x)
            if (diagram.IsDark(x, y))
            {
                nLeft = std::min(nLeft, x);
                nTop = std::min(nTop, y);
                nRight = std::max(nRight, x);
                nBottom = std::max(nBottom, y);
            }
    if (nRight < 0)
        return {};
    return {nLeft, nTop, nRight - nLeft + 1, nBottom - nTop + 1};
}

std::string Describe(const CXDisplay::Rect& rect)
{
    std::ostringstream out;
    out << rect.nWidth << " x " << rect.nHeight << " at (" << rect.x << ", " << rect.y << ")";
    return out.str();
}

// Where the name and the dots of slots 4 and 1 lie, in client pixels.
struct Part
{
    std::string strName;
    int x0, y0, x1, y1;
};

std::vector<Part> RoundParts(const CChord& chord)
{
    std::vector<Part> parts = {{"name", 0, kTop - 22, 120, kTop - 2}};
    for (const int nSlot : {4, 1})
    {
        const int x = chord_picture::StringX(nSlot);
        const int yDot = FretLineY(chord.GetFret(nSlot) - 1) + kFretRowHeight / 2;
        parts.push_back({"dot of slot " + std::to_string(nSlot), x - 6, yDot - 5, x + 7, yDot + 5});
    }
    return parts;
}

class HiDpiTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // At the nut, in the first root, with a dot on a low and on a high string.
        m_choice = CVelantroSession::FindChord(
            [](const CChord& chord) {
                return chord.GetPosition() == 0 && chord.GetFret(4) > 0 && chord.GetFret(4) <= 5 &&
                       chord.GetFret(1) > 0 && chord.GetFret(1) <= 5;
            },
            6, 0);
        ASSERT_NE(m_choice.pChord, nullptr) << "no chord with dots on slots 4 and 1 in the first root";
        ASSERT_EQ(m_choice.nRoot, 0);
    }

    // Starts the program at a desktop scale, chooses the chord with a click and reads
    // the diagram once it shows the chord.
    void ShowChord(CVelantroSession& session, int nScale, CScreenImage& diagram)
    {
        ASSERT_TRUE(session.Start({{"GDK_SCALE", std::to_string(nScale)}, {"GDK_DPI_SCALE", "1"}}))
            << session.GetError();
        ASSERT_EQ(session.GetScale(), nScale);
        ASSERT_TRUE(session.Choose(m_choice));
        ASSERT_TRUE(WaitUntil(
            [&] { return !chord_picture::IsBlank(Sampled(session.CaptureDiagram(), nScale)); }, kPatienceMs))
            << "no chord drawn";
        diagram = session.SettledDiagram();
        CVelantroSession::SaveShot(diagram, "hidpi_diagram_x" + std::to_string(nScale));
    }

    static void Close(CVelantroSession& session)
    {
        ASSERT_TRUE(session.Display().SendCloseRequest(session.MainWindow()));
        ASSERT_TRUE(session.WaitForExit(kPatienceMs));
        EXPECT_EQ(session.Child().GetExitCode(), 0) << session.GetStderr();
        EXPECT_EQ(session.SanitizerReports(), "");
    }

    CVelantroSession::Choice m_choice;
};

TEST_F(HiDpiTest, WindowAndDiagramAreTwiceAsLargeAndDrawnAtTheScreensResolution)
{
    CVelantroSession normal;
    CScreenImage normalDiagram;
    ASSERT_NO_FATAL_FAILURE(ShowChord(normal, 1, normalDiagram));
    const CXDisplay::Rect normalRect = normal.Display().GetRect(normal.MainWindow());
    EXPECT_EQ(chord_picture::Join(chord_picture::Differences(normalDiagram, *m_choice.pChord, 0)), "");
    EXPECT_EQ(chord_picture::Join(StringFaults(normalDiagram, 1, 0)), "");
    // Windows are centred: one at a time, so that neither covers the other.
    ASSERT_NO_FATAL_FAILURE(Close(normal));

    CVelantroSession large;
    CScreenImage diagram;
    ASSERT_NO_FATAL_FAILURE(ShowChord(large, kScale, diagram));
    const CXDisplay::Rect largeRect = large.Display().GetRect(large.MainWindow());
    RecordProperty("window_at_scale_1", std::to_string(normalRect.nWidth) + " x " + std::to_string(normalRect.nHeight));
    RecordProperty("window_at_scale_" + std::to_string(kScale),
                   std::to_string(largeRect.nWidth) + " x " + std::to_string(largeRect.nHeight));
    EXPECT_EQ(largeRect.nWidth, kScale * normalRect.nWidth);
    EXPECT_EQ(largeRect.nHeight, kScale * normalRect.nHeight);

    EXPECT_EQ(chord_picture::Join(chord_picture::Differences(Sampled(diagram, kScale), *m_choice.pChord, 0)), "")
        << "the chord, read at one pixel per client pixel";
    EXPECT_EQ(chord_picture::Join(StringFaults(diagram, kScale, 0)), "");

    // Name and dots: twice the size at the same place, with the finer edges that only
    // drawing at the screen's resolution gives.
    for (const Part& part : RoundParts(*m_choice.pChord))
    {
        const CXDisplay::Rect normalBox = InkBox(normalDiagram, 1, part.x0, part.y0, part.x1, part.y1);
        const CXDisplay::Rect box = InkBox(diagram, kScale, part.x0, part.y0, part.x1, part.y1);
        const Blocks blocks = CountBlocks(diagram, kScale, part.x0, part.y0, part.x1, part.y1);
        std::string strKey = "box_" + part.strName;
        std::replace_if(strKey.begin(), strKey.end(), [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); }, '_');
        RecordProperty(strKey, Describe(normalBox) + " at scale 1, " + Describe(box) + " at scale " +
                                         std::to_string(kScale) + ", " + std::to_string(blocks.nMixed) + " of " +
                                         std::to_string(blocks.nInked) + " inked blocks mixed");
        EXPECT_NEAR(box.nWidth, kScale * normalBox.nWidth, kScale) << part.strName;
        EXPECT_NEAR(box.nHeight, kScale * normalBox.nHeight, kScale) << part.strName;
        EXPECT_NEAR(box.x + box.nWidth / 2, kScale * (normalBox.x + normalBox.nWidth / 2), kScale) << part.strName;
        EXPECT_NEAR(box.y + box.nHeight / 2, kScale * (normalBox.y + normalBox.nHeight / 2), kScale) << part.strName;
        EXPECT_GE(blocks.nMixed * 5, blocks.nInked) << part.strName << " is an enlarged picture";
    }

    // A strum lights each string in turn at twice its lit width.
    ASSERT_TRUE(large.PressPlay());
    CScreenImage lit;
    unsigned nLit = 0;
    ASSERT_TRUE(WaitUntil(
        [&] {
            lit = large.CaptureDiagram();
            nLit = chord_picture::LitStrings(Sampled(lit, kScale));
            return nLit != 0;
        },
        kPatienceMs))
        << "no string lit by the strum";
    for (int nSlot = 5; nSlot >= 0; --nSlot)
        if (nLit & (1u << nSlot))
            RecordProperty("slot_" + std::to_string(nSlot) + "_lit_columns",
                           StringBand(lit, kScale, nSlot, 100 * kScale, true).nColumns);
    EXPECT_EQ(chord_picture::Join(StringFaults(lit, kScale, nLit)), "") << "lit mask " << nLit;

    ASSERT_NO_FATAL_FAILURE(Close(large));
}

TEST_F(HiDpiTest, StylusCrossesTheStringsWhereTheyAreDrawn)
{
    CVelantroSession session;
    CScreenImage diagram;
    ASSERT_NO_FATAL_FAILURE(ShowChord(session, kScale, diagram));
    // From the left of slot 4 to its right, in client pixels: that string alone sounds.
    ASSERT_TRUE(session.DragDiagram(32, 120, {{46, 120}}));
    // The tone is in the recording, long enough to tell its pitch.
    EXPECT_TRUE(WaitUntil(
        [&] {
            const std::vector<std::uint8_t> samples = audio_analysis::ReadRecording(session.GetRecordingPath());
            const std::vector<std::size_t> onsets = audio_analysis::FindOnsets(samples);
            return !onsets.empty() && samples.size() >= onsets[0] + 4096;
        },
        kPatienceMs))
        << "no tone after the drag";
    EXPECT_EQ(chord_picture::LitStrings(Sampled(session.SettledDiagram(), kScale)), 0u)
        << "a string stays lit after the drag";
    ASSERT_NO_FATAL_FAILURE(Close(session));

    const std::vector<std::uint8_t> samples = audio_analysis::ReadRecording(session.GetRecordingPath());
    const std::vector<std::size_t> onsets = audio_analysis::FindOnsets(samples);
    ASSERT_EQ(onsets.size(), 1u) << audio_analysis::DescribeOnsets(onsets);
    const std::vector<double> freq = CVelantroSession::Frequencies(*m_choice.pChord);
    EXPECT_EQ(audio_analysis::NewNote(samples, onsets[0], 2048), audio_analysis::NearestNote(freq[4]));
}

} // namespace
