// SPDX-License-Identifier: MIT
// velantro-chord's pictures, drawn with no display, against the window's own drawing:
// the PNG pixel for pixel, the larger scales drawn at size, the SVG and the PDF as real
// renderers show them; many pictures at once, and sheets of them.
#include "chord_program.h"

#include "chord.h"
#include "chord_diagram.h"
#include "core/text_converter.h"
#include "pixel_target.h"

#include <gtest/gtest.h>

#include <wx/image.h>
#include <wx/log.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sys/mount.h>
#include <unistd.h>

namespace
{

struct CPictureCase
{
    const char* pszWhat;
    const char* pszLine; // of the test book
    std::vector<std::string> args; // name and options
    unsigned nMask;
};

const CPictureCase kCases[] = {
    {"open", "C;C;0;-1,3,2,0,1,0", {"C"}, 0},
    {"barre with label", "C;C (3fr);3;-1,1,3,3,3,1", {"C (3fr)"}, 0},
    {"muted strings", "C;Cdim;0;-1,3,4,5,4,-1", {"Cdim"}, 0},
    {"highlighted strings", "C;C (8fr);8;1,3,3,2,1,1", {"C", "--voicing", "3", "--highlight", "6,4,1"}, 0x29},
    {"every string lit", "E;E;0;0,2,2,1,0,0", {"E", "--highlight", "all"}, 0x3F},
};

std::wstring Wide(const char* psz)
{
    return std::wstring(psz, psz + std::char_traits<char>::length(psz));
}

// The window's picture of the chord: the renderer's surface copied to a target.
wxImage WindowPicture(const char* pszLine, unsigned nMask, const SDiagramOptions& options = {},
                      int nStrings = CChord::kStringCount)
{
    const CChord chord(Wide(pszLine), nStrings);
    CPixelTarget window;
    CChordDiagram diagram(window.GetDC());
    diagram.SetOptions(options);
    CPixelTarget target;
    diagram.Draw(&chord, target.GetDC(), nMask);
    return target.Read();
}

wxImage WindowPicture(const CPictureCase& pictureCase)
{
    return WindowPicture(pictureCase.pszLine, pictureCase.nMask);
}

// The ink of a picture of the whole surface and the margin a cropped picture keeps.
wxRect CropOf(const wxImage& window)
{
    wxRect ink;
    for (int y = 0; y < window.GetHeight(); ++y)
        for (int x = 0; x < window.GetWidth(); ++x)
            if (IsInked(window, x, y))
                ink = ink.IsEmpty() ? wxRect(x, y, 1, 1) : ink.Union(wxRect(x, y, 1, 1));
    return ink.Inflate(4, 4).Intersect(wxRect(window.GetSize()));
}

// What a poppler tool prints of a PDF: its text (pdftotext) or its facts (pdfinfo).
std::string PdfText(const std::string& strPdf, const char* pszTool = "pdftotext")
{
    const std::string strOut = strPdf + ".txt";
    const std::string strProgram = std::string(pszTool) == "pdfinfo" ? PDFINFO : PDFTOTEXT;
    const std::string strCommand = strProgram + " '" + strPdf + "' " + (strProgram == PDFINFO ? "> '" : "'") + strOut + "'";
    if (std::system(strCommand.c_str()) != 0)
        return std::string();
    return ReadAll(strOut);
}

class VelantroChordRenderTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_dir.Write("velantro.txt", kTestBook);
        // The program draws without a display: it gets none. The test's own toolkit
        // holds its connection already.
        ::unsetenv("DISPLAY");
        ::unsetenv("WAYLAND_DISPLAY");
    }

    // Renders the case into strFile of the scratch directory; false when the program failed.
    bool Render(const CPictureCase& pictureCase, const std::string& strFile, std::vector<std::string> extra = {})
    {
        std::vector<std::string> args{"--library", m_dir.File("velantro.txt"), "render"};
        args.insert(args.end(), pictureCase.args.begin(), pictureCase.args.end());
        args.insert(args.end(), {"-o", m_dir.File(strFile)});
        args.insert(args.end(), extra.begin(), extra.end());
        const CProgramRun run = RunChordProgram(args);
        EXPECT_EQ(run.nStatus, 0) << pictureCase.pszWhat << ": " << run.strErr;
        return run.nStatus == 0;
    }

    wxImage Load(const std::string& strFile) const
    {
        wxLogNull quiet;
        wxImage image;
        image.LoadFile(wxString::FromUTF8(m_dir.File(strFile)), wxBITMAP_TYPE_PNG);
        return image;
    }

    CScratchDir m_dir;
};

TEST_F(VelantroChordRenderTest, PngAtScaleOneIsTheWindowsPicturePixelForPixel)
{
    for (const CPictureCase& pictureCase : kCases)
    {
        ASSERT_TRUE(Render(pictureCase, "chord.png", {"--full-surface"}));
        const wxImage png = Load("chord.png");
        ASSERT_TRUE(png.IsOk()) << pictureCase.pszWhat;
        const wxImage expected = WindowPicture(pictureCase);
        EXPECT_EQ(CountDifferences(png, expected), 0) << pictureCase.pszWhat;
    }
}

TEST_F(VelantroChordRenderTest, LargerScalesAreDrawnAtSizeNotEnlarged)
{
    const CPictureCase& barre = kCases[1];
    for (const int nScale : {2, 3})
    {
        ASSERT_TRUE(Render(barre, "big.png", {"--scale", std::to_string(nScale), "--full-surface"}));
        const wxImage png = Load("big.png");
        ASSERT_TRUE(png.IsOk());
        ASSERT_EQ(png.GetWidth(), 240 * nScale);
        ASSERT_EQ(png.GetHeight(), 320 * nScale);

        // Across the strings, halfway down row 2 (no dot there): every pixel pure black or
        // white, each string exactly its pen's width times the scale.
        const int y = (70 + 30) * nScale;
        const std::string strRow = RowClasses(png, 20 * nScale, 100 * nScale, y);
        EXPECT_EQ(strRow.find('?'), std::string::npos) << strRow;
        int nRuns = 0;
        std::vector<int> widths;
        for (std::size_t i = 0; i < strRow.size(); ++i)
            if (strRow[i] == 'K' && (i == 0 || strRow[i - 1] != 'K'))
            {
                std::size_t j = i;
                while (j < strRow.size() && strRow[j] == 'K')
                    ++j;
                widths.push_back(static_cast<int>(j - i));
                ++nRuns;
            }
        const std::vector<int> expected{2 * nScale, 2 * nScale, 2 * nScale, nScale, nScale, nScale};
        EXPECT_EQ(widths, expected) << "scale " << nScale << ": " << strRow;
    }
}

// Columns (x) or rows (y) where at least nMin dark pixels lie within the band.
std::set<int> DarkLines(const wxImage& image, bool bColumns, int nFrom, int nTo, int nBandFrom, int nBandTo, int nMin)
{
    std::set<int> lines;
    for (int i = nFrom; i <= nTo; ++i)
    {
        int nDark = 0;
        for (int j = nBandFrom; j <= nBandTo; ++j)
        {
            const int x = bColumns ? i : j;
            const int y = bColumns ? j : i;
            const int nLuma = (image.GetRed(x, y) * 3 + image.GetGreen(x, y) * 6 + image.GetBlue(x, y)) / 10;
            if (nLuma < 110)
                ++nDark;
        }
        if (nDark >= nMin)
            lines.insert(i);
    }
    return lines;
}

// Each line of a lies within one pixel of a line of b.
void ExpectNear(const std::set<int>& a, const std::set<int>& b, const std::string& strWhat)
{
    for (const int n : a)
        EXPECT_TRUE(b.count(n) || b.count(n - 1) || b.count(n + 1)) << strWhat << ": line " << n;
}

bool IsDark(const wxImage& image, int x, int y)
{
    return image.GetRed(x, y) < 110 && image.GetGreen(x, y) < 110 && image.GetBlue(x, y) < 110;
}

bool IsLight(const wxImage& image, int x, int y)
{
    return image.GetRed(x, y) > 180 && image.GetGreen(x, y) > 180 && image.GetBlue(x, y) > 180;
}

bool IsReddish(const wxImage& image, int x, int y)
{
    return image.GetRed(x, y) > 180 && image.GetGreen(x, y) < 90 && image.GetBlue(x, y) < 90;
}

// A picture drawn by another renderer shows the window's strings, frets, dots, marks and
// name where the window has them.
void ExpectTheSameDrawing(const wxImage& picture, const CPictureCase& pictureCase, const std::string& strWhat)
{
    const wxImage expected = WindowPicture(pictureCase);

    // Strings: dark columns down the board; frets and nut: dark rows across it.
    const std::set<int> expectedColumns = DarkLines(expected, true, 15, 105, 71, 169, 60);
    const std::set<int> pictureColumns = DarkLines(picture, true, 15, 105, 71, 169, 60);
    ExpectNear(expectedColumns, pictureColumns, strWhat + ", strings in the picture");
    ExpectNear(pictureColumns, expectedColumns, strWhat + ", strings in the window");
    const std::set<int> expectedRows = DarkLines(expected, false, 66, 174, 26, 94, 50);
    const std::set<int> pictureRows = DarkLines(picture, false, 66, 174, 26, 94, 50);
    ExpectNear(expectedRows, pictureRows, strWhat + ", frets in the picture");
    ExpectNear(pictureRows, expectedRows, strWhat + ", frets in the window");

    const CChord chord(Wide(pictureCase.pszLine));
    for (int nSlot = 5; nSlot >= 0; --nSlot)
    {
        const int x = StringX(nSlot);
        const int nFret = chord.GetFret(nSlot);
        const std::string strSlot = strWhat + ", slot " + std::to_string(nSlot);
        if (nFret > 0)
            EXPECT_TRUE(IsDark(picture, x, 60 + 20 * nFret)) << strSlot << ": dot";
        else if (nFret == 0)
            EXPECT_TRUE(IsLight(picture, x, 60) && (IsInked(picture, x - 4, 60) || IsInked(picture, x - 3, 60)))
                << strSlot << ": open circle";
        else
            EXPECT_TRUE(IsDark(picture, x, 60) && IsLight(picture, x, 57) && IsDark(picture, x - 3, 57))
                << strSlot << ": cross";
        // The string halfway down a row without a dot of its own.
        const int y = nFret == 4 ? 120 : 140;
        const bool bLit = (pictureCase.nMask & (1u << nSlot)) != 0;
        EXPECT_EQ(IsReddish(picture, x, y), bLit) << strSlot << ": lit";
        EXPECT_EQ(IsDark(picture, x, y), !bLit) << strSlot << ": black";
    }
    // The name's ink above the board.
    EXPECT_FALSE(DarkLines(picture, false, 30, 48, 30, 90, 3).empty()) << strWhat << ": name";
}

TEST_F(VelantroChordRenderTest, SvgShowsTheSameStringsDotsAndMarksInARealRenderer)
{
    for (const CPictureCase& pictureCase : kCases)
    {
        ASSERT_TRUE(Render(pictureCase, "chord.svg", {"--full-surface"}));
        const std::string strCommand = std::string(RSVG_CONVERT) + " -w 240 -h 320 -b white -o '" +
                                       m_dir.File("svg.png") + "' '" + m_dir.File("chord.svg") + "'";
        ASSERT_EQ(std::system(strCommand.c_str()), 0) << strCommand;
        const wxImage svg = Load("svg.png");
        ASSERT_TRUE(svg.IsOk());
        ASSERT_EQ(svg.GetWidth(), 240);
        ASSERT_EQ(svg.GetHeight(), 320);
        ExpectTheSameDrawing(svg, pictureCase, std::string(pictureCase.pszWhat) + " in the SVG");
    }
}

TEST_F(VelantroChordRenderTest, PdfShowsTheSameStringsDotsMarksAndName)
{
    for (const CPictureCase& pictureCase : kCases)
    {
        ASSERT_TRUE(Render(pictureCase, "chord.pdf", {"--full-surface"}));
        // One point of the page to a pixel: the surface's own size.
        const std::string strCommand = std::string(PDFTOPPM) + " -r 72 -png -singlefile '" + m_dir.File("chord.pdf") +
                                       "' '" + m_dir.File("pdf") + "'";
        ASSERT_EQ(std::system(strCommand.c_str()), 0) << strCommand;
        const wxImage pdf = Load("pdf.png");
        ASSERT_TRUE(pdf.IsOk());
        ASSERT_EQ(pdf.GetWidth(), 240);
        ASSERT_EQ(pdf.GetHeight(), 320);
        ExpectTheSameDrawing(pdf, pictureCase, std::string(pictureCase.pszWhat) + " in the PDF");

        const std::string strText = PdfText(m_dir.File("chord.pdf"));
        const CChord chord(Wide(pictureCase.pszLine));
        EXPECT_NE(strText.find(WideToUtf8(chord.GetName())), std::string::npos) << strText;
    }
}

// By default the picture is the drawing's ink and a margin of white, cut from the very
// pixels of the window's surface.
TEST_F(VelantroChordRenderTest, PngIsCroppedToTheDrawingAndAMargin)
{
    for (const CPictureCase& pictureCase : kCases)
    {
        ASSERT_TRUE(Render(pictureCase, "chord.png"));
        const wxImage png = Load("chord.png");
        ASSERT_TRUE(png.IsOk()) << pictureCase.pszWhat;
        const wxImage window = WindowPicture(pictureCase);
        const wxRect expected = CropOf(window);
        ASSERT_EQ(png.GetSize(), expected.GetSize()) << pictureCase.pszWhat;
        EXPECT_EQ(CountDifferences(png, window.GetSubImage(expected)), 0) << pictureCase.pszWhat;
        EXPECT_LT(png.GetWidth() * png.GetHeight(), 240 * 320 / 3) << pictureCase.pszWhat;
    }
}

// Any name makes well-formed XML with the name as its title and the fingering in words as
// its description; a control character, which XML cannot hold, is refused.
TEST_F(VelantroChordRenderTest, SvgHoldsAnyNameAsItsTitle)
{
    m_dir.Write("odd.txt", "A;A<&\"'>;0;-1,0,2,2,2,0\nB;B\x07x;0;-1,2,4,4,4,2\n");
    const std::string strSvg = m_dir.File("odd.svg");
    CProgramRun run = RunChordProgram({"--library", m_dir.File("odd.txt"), "render", "A<&\"'>", "-o", strSvg});
    ASSERT_EQ(run.nStatus, 0) << run.strErr;
    const std::string strText = ReadAll(strSvg);
    EXPECT_NE(strText.find("<title>A&lt;&amp;&quot;&apos;&gt;</title>"), std::string::npos) << strText.substr(0, 400);
    EXPECT_NE(strText.find("<desc>A&lt;&amp;&quot;&apos;&gt;: low E muted, A open, D 2, G 2, B 2, high E open</desc>"),
              std::string::npos)
        << strText.substr(0, 400);
    const std::string strCommand =
        std::string(RSVG_CONVERT) + " -o '" + m_dir.File("odd.png") + "' '" + strSvg + "'";
    EXPECT_EQ(std::system(strCommand.c_str()), 0) << "a real renderer reads it";

    run = RunChordProgram({"--library", m_dir.File("odd.txt"), "render", "B\x07x", "-o", m_dir.File("bell.svg")});
    EXPECT_EQ(run.nStatus, 1);
    EXPECT_NE(run.strErr.find("control character (U+0007)"), std::string::npos) << run.strErr;
    EXPECT_FALSE(std::filesystem::exists(m_dir.File("bell.svg")));
}

// Many names in one run, from the command line and from standard input: one picture each,
// named after its chord, none replacing another of the run; a name not found writes none.
TEST_F(VelantroChordRenderTest, ManyPicturesAtOnceInADirectory)
{
    std::filesystem::create_directory(m_dir.File("out"));
    const std::vector<std::string> args = {"--library", m_dir.File("velantro.txt"), "render", "C", "-", "C (3fr)",
                                           "--output-dir", m_dir.File("out"), "--format", "png", "--full-surface"};
    CProgramRun run = RunChordProgram(args, {}, "Cdim\n\nE\r\nC\n");
    ASSERT_EQ(run.nStatus, 0) << run.strErr;
    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(m_dir.File("out")))
        files.push_back(entry.path().filename().string());
    std::sort(files.begin(), files.end());
    EXPECT_EQ(files, (std::vector<std::string>{"C-2.png", "C.png", "C_3fr.png", "Cdim.png", "E.png"}));
    EXPECT_TRUE(ReadAll(m_dir.File("out/C.png")) == ReadAll(m_dir.File("out/C-2.png")));

    // Each the picture that -o writes for its chord alone.
    run = RunChordProgram({"--library", m_dir.File("velantro.txt"), "render", "Cdim", "-o", m_dir.File("cdim.png"),
                           "--full-surface"});
    ASSERT_EQ(run.nStatus, 0) << run.strErr;
    EXPECT_TRUE(ReadAll(m_dir.File("out/Cdim.png")) == ReadAll(m_dir.File("cdim.png")));

    // Slash chords composed for the run, each kept until its picture is drawn.
    std::filesystem::create_directory(m_dir.File("slash"));
    run = RunChordProgram({"--library", m_dir.File("velantro.txt"), "render", "C/E", "C/G", "--output-dir",
                           m_dir.File("slash")});
    ASSERT_EQ(run.nStatus, 0) << run.strErr;
    run = RunChordProgram({"--library", m_dir.File("velantro.txt"), "render", "C/E", "-o", m_dir.File("c-e.png")});
    ASSERT_EQ(run.nStatus, 0) << run.strErr;
    EXPECT_TRUE(ReadAll(m_dir.File("slash/C_E.png")) == ReadAll(m_dir.File("c-e.png")));
    EXPECT_GT(ReadAll(m_dir.File("slash/C_G.png")).size(), 0u);

    // SVG and PDF the same way.
    for (const char* pszFormat : {"svg", "pdf"})
    {
        const std::string strDirectory = m_dir.File(pszFormat);
        std::filesystem::create_directory(strDirectory);
        run = RunChordProgram({"--library", m_dir.File("velantro.txt"), "render", "C", "C#m7 (4fr)", "--output-dir",
                               strDirectory, "--format", pszFormat});
        ASSERT_EQ(run.nStatus, 0) << run.strErr;
        for (const char* pszName : {"/C.", "/C#m7_4fr."})
            EXPECT_GT(ReadAll(strDirectory + pszName + pszFormat).size(), 0u) << pszName << pszFormat;
    }

    std::filesystem::create_directory(m_dir.File("none"));
    run = RunChordProgram({"--library", m_dir.File("velantro.txt"), "render", "C", "Zz9", "--output-dir",
                           m_dir.File("none")});
    EXPECT_EQ(run.nStatus, 1);
    EXPECT_TRUE(std::filesystem::is_empty(m_dir.File("none"))) << "nothing written for a run that failed";

    run = RunChordProgram({"--library", m_dir.File("velantro.txt"), "render", "C", "E", "-o", m_dir.File("two.png")});
    EXPECT_EQ(run.nStatus, 2) << "one file cannot hold two pictures";
}

// A song's sheet: the chords it uses, once each, in the order of first use, and its own
// {define} drawn in place of the book's. Each cell is the window's picture of its chord.
TEST_F(VelantroChordRenderTest, SheetOfASongDrawsItsChordsInOrderOfFirstUse)
{
    m_dir.Write("song.cho", "{title: Small song}\n"
                            "{define: E base-fret 1 frets 0 2 2 1 3 0}\n"
                            "# [Cdim] in a comment is no chord\n"
                            "[E]One [C]two [E]three\n"
                            "{comment: [Cm7] in a directive neither}\n"
                            "[C (3fr)]four [C]five\n");
    const std::string strSheet = m_dir.File("song.png");
    const CProgramRun run =
        RunChordProgram({"--library", m_dir.File("velantro.txt"), "sheet", "--song", m_dir.File("song.cho"), "-o", strSheet});
    ASSERT_EQ(run.nStatus, 0) << run.strErr;
    const wxImage sheet = Load("song.png");
    ASSERT_TRUE(sheet.IsOk());
    const CPictureCase cells[] = {
        {"the song's E", "E;E;0;0,2,2,1,3,0", {}, 0},
        {"C", "C;C;0;-1,3,2,0,1,0", {}, 0},
        {"C (3fr)", "C;C (3fr);3;-1,1,3,3,3,1", {}, 0},
    };
    // A cell: the surface from (5, 26), 150 x 165, four cells to a row.
    ASSERT_EQ(sheet.GetSize(), wxSize(4 * 150, 165));
    for (int i = 0; i < 3; ++i)
    {
        const wxImage window = WindowPicture(cells[i]);
        EXPECT_EQ(CountDifferences(sheet.GetSubImage(wxRect(150 * i, 0, 150, 165)),
                                   window.GetSubImage(wxRect(5, 26, 150, 165))),
                  0)
            << cells[i].pszWhat;
    }
    wxImage white(150, 165);
    white.SetRGB(wxRect(0, 0, 150, 165), 255, 255, 255);
    EXPECT_EQ(CountDifferences(sheet.GetSubImage(wxRect(450, 0, 150, 165)), white), 0) << "a row's last cell stays white";

    // The PDF: the names in that order, on pages of the paper.
    const std::string strPdf = m_dir.File("song.pdf");
    ASSERT_EQ(RunChordProgram({"--library", m_dir.File("velantro.txt"), "sheet", "--song", m_dir.File("song.cho"), "-o",
                               strPdf, "--paper", "letter"})
                  .nStatus,
              0);
    const std::string strText = PdfText(strPdf);
    const std::size_t nE = strText.find("E\n");
    const std::size_t nC = strText.find("C\n");
    const std::size_t nC3 = strText.find("C (3fr)");
    EXPECT_TRUE(nE < nC && nC < nC3) << strText;
}

// Rows past a page go on the next: on A4, four across, five rows to a page.
TEST_F(VelantroChordRenderTest, LongSheetsArePaged)
{
    std::vector<std::string> args{"--library", m_dir.File("velantro.txt"), "sheet"};
    for (int i = 0; i < 40; ++i)
        args.push_back(i % 2 ? "C" : "E");
    args.insert(args.end(), {"-o", m_dir.File("long.pdf"), "--columns", "4"});
    const CProgramRun run = RunChordProgram(args);
    ASSERT_EQ(run.nStatus, 0) << run.strErr;
    const std::string strInfo = PdfText(m_dir.File("long.pdf"), "pdfinfo");
    const std::size_t nPages = strInfo.find("Pages:");
    ASSERT_NE(nPages, std::string::npos) << strInfo;
    EXPECT_EQ(std::atoi(strInfo.c_str() + nPages + 6), 2) << strInfo;
}

// How --style and --labels draw: each case as the diagram itself draws with the same options.
struct CStyleCase
{
    const char* pszWhat;
    const char* pszLine; // of the test book with F added
    std::vector<std::string> args;
    SDiagramOptions options;
    unsigned nMask = 0; // the strings --highlight lights
};

SDiagramOptions Style(EDiagramStyle eStyle, EDiagramLabels eLabels = EDiagramLabels::None)
{
    SDiagramOptions options;
    options.m_eStyle = eStyle;
    options.m_eLabels = eLabels;
    return options;
}

constexpr char kLineF[] = "F;F;0;1,3,3,2,1,1";

const CStyleCase kStyleCases[] = {
    {"F's barre across six strings", kLineF, {"F", "--style", "songbook"}, Style(EDiagramStyle::Songbook)},
    {"fingers under an open chord",
     "C;C;0;-1,3,2,0,1,0",
     {"C", "--style", "songbook", "--labels", "fingers"},
     Style(EDiagramStyle::Songbook, EDiagramLabels::Fingers)},
    {"notes under a ring barre up the neck",
     "C;C (3fr);3;-1,1,3,3,3,1",
     {"C (3fr)", "--style", "songbook", "--labels", "notes"},
     Style(EDiagramStyle::Songbook, EDiagramLabels::Notes)},
    {"intervals with muted strings and lit ones",
     "C;Cm7;0;-1,3,1,3,1,-1",
     {"Cm7", "--style", "songbook", "--labels", "intervals", "--highlight", "2,5"},
     Style(EDiagramStyle::Songbook, EDiagramLabels::Intervals),
     0x12},
    {"pocket named is the default", "C;C;0;-1,3,2,0,1,0", {"C", "--style", "pocket"}, Style(EDiagramStyle::Pocket)},
};

class VelantroChordStyleTest : public VelantroChordRenderTest
{
protected:
    void SetUp() override
    {
        VelantroChordRenderTest::SetUp();
        m_dir.Write("velantro.txt", std::string(kTestBook) + kLineF + "\n");
    }

    bool Render(const CStyleCase& styleCase, const std::string& strFile, std::vector<std::string> extra = {})
    {
        return VelantroChordRenderTest::Render(CPictureCase{styleCase.pszWhat, styleCase.pszLine, styleCase.args, 0},
                                               strFile, extra);
    }

    // A picture another renderer made of strFile: rsvg-convert for SVG, pdftoppm for PDF,
    // at the surface's size.
    wxImage ReadBack(const std::string& strFile)
    {
        const bool bSvg = strFile.ends_with(".svg");
        const std::string strCommand =
            bSvg ? std::string(RSVG_CONVERT) + " -w 240 -h 320 -b white -o '" + m_dir.File("back.png") + "' '" +
                       m_dir.File(strFile) + "'"
                 : std::string(PDFTOPPM) + " -r 72 -png -singlefile '" + m_dir.File(strFile) + "' '" +
                       m_dir.File("back") + "'";
        EXPECT_EQ(std::system(strCommand.c_str()), 0) << strCommand;
        return Load("back.png");
    }
};

TEST_F(VelantroChordStyleTest, EachStyleIsTheDiagramsOwnDrawingPixelForPixel)
{
    for (const CStyleCase& styleCase : kStyleCases)
    {
        const wxImage expected = WindowPicture(styleCase.pszLine, styleCase.nMask, styleCase.options);
        ASSERT_TRUE(Render(styleCase, "full.png", {"--full-surface"}));
        const wxImage full = Load("full.png");
        ASSERT_TRUE(full.IsOk()) << styleCase.pszWhat;
        EXPECT_EQ(CountDifferences(full, expected), 0) << styleCase.pszWhat;

        // Cropped, the label row under the board is kept with the rest of the ink.
        ASSERT_TRUE(Render(styleCase, "cropped.png"));
        const wxImage cropped = Load("cropped.png");
        const wxRect crop = CropOf(expected);
        ASSERT_EQ(cropped.GetSize(), crop.GetSize()) << styleCase.pszWhat;
        EXPECT_EQ(CountDifferences(cropped, expected.GetSubImage(crop)), 0) << styleCase.pszWhat;
    }
}

// Whether the row y is dark from x0 to x1, both included.
bool IsDarkAcross(const wxImage& image, int x0, int x1, int y)
{
    for (int x = x0; x <= x1; ++x)
        if (!IsDark(image, x, y))
            return false;
    return true;
}

// F in the songbook style: the index's barre is one bar along fret 1 from the low E,
// where its finger's dot sits, to the high E; the barred strings have no dots of their own.
void ExpectOneUnbrokenBarre(const wxImage& picture, const std::string& strWhat)
{
    // Fret 1's row: its dots' centre 10 below fret line 0.
    const int yCentre = FretLineY(0) + kMarkCentre;
    for (int y = yCentre - 2; y <= yCentre + 2; ++y)
        EXPECT_TRUE(IsDarkAcross(picture, StringX(5) + kSongbookDotHalfWidth + 1, StringX(0), y))
            << strWhat << ": row " << y;
    // The finger's dot on the low E is white inside, around its number.
    EXPECT_TRUE(IsLight(picture, StringX(5) - kSongbookDotHalfWidth + 3, yCentre)) << strWhat << ": the barre's dot";
}

TEST_F(VelantroChordStyleTest, SongbookFHasOneUnbrokenBarreInEveryFormat)
{
    const CStyleCase& f = kStyleCases[0];
    ASSERT_TRUE(Render(f, "f.png", {"--full-surface"}));
    const wxImage png = Load("f.png");
    ExpectOneUnbrokenBarre(png, "PNG");
    // The pocket F is three loose dots: no bar between them.
    EXPECT_FALSE(IsDarkAcross(WindowPicture(kLineF, 0), StringX(4), StringX(0), FretLineY(0) + kMarkCentre));
    for (const char* pszFile : {"f.svg", "f.pdf"})
    {
        ASSERT_TRUE(Render(f, pszFile, {"--full-surface"}));
        ExpectOneUnbrokenBarre(ReadBack(pszFile), pszFile);
    }
}

// The SVG and the PDF of a songbook diagram as real renderers show them: the PNG's ink,
// give or take their smoothing of edges. Every pixel dark in one is inked within a pixel
// in the other.
TEST_F(VelantroChordStyleTest, SongbookSvgAndPdfShowWhatThePngShows)
{
    for (const CStyleCase& styleCase : kStyleCases)
    {
        ASSERT_TRUE(Render(styleCase, "chord.png", {"--full-surface"}));
        const wxImage png = Load("chord.png");
        for (const char* pszFile : {"chord.svg", "chord.pdf"})
        {
            ASSERT_TRUE(Render(styleCase, pszFile, {"--full-surface"}));
            const wxImage back = ReadBack(pszFile);
            ASSERT_EQ(back.GetSize(), png.GetSize()) << pszFile;
            const auto inkedNear = [](const wxImage& image, int x, int y)
            {
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx)
                        if (IsInked(image, std::clamp(x + dx, 0, 239), std::clamp(y + dy, 0, 319)))
                            return true;
                return false;
            };
            int nMissing = 0;
            int nExtra = 0;
            for (int y = 0; y < 320; ++y)
                for (int x = 0; x < 240; ++x)
                {
                    nMissing += IsDark(png, x, y) && !inkedNear(back, x, y);
                    nExtra += IsDark(back, x, y) && !inkedNear(png, x, y);
                }
            EXPECT_EQ(nMissing, 0) << styleCase.pszWhat << " in " << pszFile;
            EXPECT_EQ(nExtra, 0) << styleCase.pszWhat << " in " << pszFile;
        }
    }
}

// A sheet in the songbook style: each cell the diagram's own songbook drawing.
TEST_F(VelantroChordStyleTest, SheetCellsAreDrawnInTheStyleGiven)
{
    const CProgramRun run = RunChordProgram({"--library", m_dir.File("velantro.txt"), "sheet", "F", "C (3fr)", "-o",
                                             m_dir.File("sheet.png"), "--style", "songbook", "--labels", "notes"});
    ASSERT_EQ(run.nStatus, 0) << run.strErr;
    const wxImage sheet = Load("sheet.png");
    ASSERT_EQ(sheet.GetSize(), wxSize(4 * 150, 165));
    const SDiagramOptions options = Style(EDiagramStyle::Songbook, EDiagramLabels::Notes);
    const char* lines[] = {kLineF, "C;C (3fr);3;-1,1,3,3,3,1"};
    for (int i = 0; i < 2; ++i)
        EXPECT_EQ(CountDifferences(sheet.GetSubImage(wxRect(150 * i, 0, 150, 165)),
                                   WindowPicture(lines[i], 0, options).GetSubImage(wxRect(5, 26, 150, 165))),
                  0)
            << lines[i];
}

// The global options draw the diagram of the instrument's book: its own count of strings,
// from the capo as the nut with "capo k" beside it, mirrored for the left hand, the notes
// those of its strings. Each as the diagram itself draws the book's chord so.
struct CInstrumentCase
{
    const char* pszWhat;
    std::vector<std::string> args; // before the output
    const char* pszLine;           // the book's first voicing, frets from the capo
    int nStrings;
    SDiagramOptions options;
};

SDiagramOptions Played(int nCapo, bool bLeftHanded, std::vector<int> openPitches = {},
                       EDiagramLabels eLabels = EDiagramLabels::None)
{
    SDiagramOptions options = Style(eLabels == EDiagramLabels::None ? EDiagramStyle::Pocket : EDiagramStyle::Songbook,
                                    eLabels);
    options.m_nCapo = nCapo;
    options.m_bLeftHanded = bLeftHanded;
    options.m_openPitches = std::move(openPitches);
    return options;
}

// The ukulele's open strings, G4 C4 E4 A4, as MIDI numbers.
const std::vector<int> kUkulele = {67, 60, 64, 69};

// The book line of a name's first voicing as show --json gives it with the global
// options, for a voicing at the nut; empty when there is none.
std::string FirstVoicingLine(std::vector<std::string> args, const std::string& strName)
{
    args.insert(args.end(), {"show", strName, "--json"});
    const CProgramRun run = RunChordProgram(args);
    const std::size_t nFrets = run.strOut.find("\"frets\": [");
    if (run.nStatus != 0 || nFrets == std::string::npos || run.strOut.find("\"position\": 0") == std::string::npos)
        return std::string();
    std::string strFrets;
    for (std::size_t i = nFrets + 10; i < run.strOut.size() && run.strOut[i] != ']'; ++i)
        if (run.strOut[i] == '-' || run.strOut[i] == ',' || std::isdigit(static_cast<unsigned char>(run.strOut[i])))
            strFrets += run.strOut[i];
    return strName + ";" + strName + ";0;" + strFrets;
}

TEST_F(VelantroChordStyleTest, InstrumentCapoAndHandAreDrawnAsTheDiagramDrawsThem)
{
    const CInstrumentCase cases[] = {
        {"the ukulele's four strings",
         {"--instrument", "ukulele", "render", "C"},
         "C;C;0;0,0,0,3",
         4,
         Played(0, false)},
        {"the left hand", {"--left-handed", "render", "C"}, "C;C;0;-1,3,2,0,1,0", 6, Played(0, true)},
        {"a capo at 2", {"--capo", "2", "render", "G"}, "G;G;0;1,3,3,2,1,1", 6, Played(2, false)},
        {"the ukulele's notes, left-handed",
         {"--instrument", "ukulele", "--left-handed", "render", "F", "--style", "songbook", "--labels", "notes"},
         "F;F;0;2,0,1,0",
         4,
         Played(0, true, kUkulele, EDiagramLabels::Notes)},
        {"seven strings",
         {"--instrument", "guitar7", "render", "E", "--style", "songbook", "--labels", "intervals"},
         nullptr,
         7,
         Played(0, false, {47, 52, 57, 62, 67, 71, 76}, EDiagramLabels::Intervals)},
    };
    for (const CInstrumentCase& instrumentCase : cases)
    {
        std::vector<std::string> args = instrumentCase.args;
        args.insert(args.end(), {"-o", m_dir.File("played.png"), "--full-surface"});
        CProgramRun run = RunChordProgram(args);
        ASSERT_EQ(run.nStatus, 0) << instrumentCase.pszWhat << ": " << run.strErr;
        // The seven-string book has no curated shapes: its first E as the program finds it.
        const std::vector<std::string> global(instrumentCase.args.begin(), instrumentCase.args.begin() + 2);
        const std::string strLine = instrumentCase.pszLine ? instrumentCase.pszLine : FirstVoicingLine(global, "E");
        ASSERT_FALSE(strLine.empty());
        const wxImage expected = WindowPicture(strLine.c_str(), 0, instrumentCase.options, instrumentCase.nStrings);
        const wxImage played = Load("played.png");
        ASSERT_TRUE(played.IsOk()) << instrumentCase.pszWhat;
        EXPECT_EQ(CountDifferences(played, expected), 0) << instrumentCase.pszWhat << ": " << strLine;

        // The strings: as many dark columns down the board as the instrument has, where
        // the geometry puts them.
        std::set<int> strings;
        for (int nSlot = 0; nSlot < instrumentCase.nStrings; ++nSlot)
            strings.insert(kDiagramLeft +
                           StringOffset(nSlot, instrumentCase.options.m_bLeftHanded, instrumentCase.nStrings));
        std::set<int> columns;
        for (const int x : DarkLines(played, true, 15, 130, 131, 169, 38))
            if (!columns.count(x - 1))
                columns.insert(x);
        ExpectNear(columns, strings, std::string(instrumentCase.pszWhat) + ", strings drawn");
        EXPECT_EQ(columns.size(), strings.size()) << instrumentCase.pszWhat;
    }
}

// An SVG's description names another instrument's strings by the notes they sound open,
// at the capo; the guitar's keep their names when only the hand changes.
TEST_F(VelantroChordStyleTest, SvgDescriptionNamesTheInstrumentsStrings)
{
    const struct
    {
        std::vector<std::string> global;
        const char* pszName;
        const char* pszDescription;
    } cases[] = {
        {{"--instrument", "ukulele"}, "C", "<desc>C: G4 open, C4 open, E4 open, A4 3</desc>"},
        {{"--capo", "2"}, "G", "<desc>G: F#2 1, B2 3, E3 3, A3 2, C#4 1, F#4 1</desc>"},
        {{"--left-handed"}, "C", "<desc>C: low E muted, A 3, D 2, G open, B 1, high E open</desc>"},
    };
    for (const auto& c : cases)
    {
        std::vector<std::string> args = c.global;
        args.insert(args.end(), {"render", c.pszName, "-o", m_dir.File("c.svg")});
        const CProgramRun run = RunChordProgram(args);
        ASSERT_EQ(run.nStatus, 0) << run.strErr;
        const std::string strSvg = ReadAll(m_dir.File("c.svg"));
        EXPECT_NE(strSvg.find(c.pszDescription), std::string::npos) << strSvg.substr(0, 400);
    }
}

// A song's {define} is a guitar shape: on another instrument the sheet draws the book's.
TEST_F(VelantroChordStyleTest, SheetOfASongOnTheUkuleleDrawsTheUkulelesChords)
{
    m_dir.Write("song.cho", "{define: E base-fret 1 frets 0 2 2 1 3 0}\n[E]One [C]two\n");
    const CProgramRun run = RunChordProgram(
        {"--instrument", "ukulele", "sheet", "--song", m_dir.File("song.cho"), "-o", m_dir.File("sheet.png")});
    ASSERT_EQ(run.nStatus, 0) << run.strErr;
    const wxImage sheet = Load("sheet.png");
    ASSERT_EQ(sheet.GetSize(), wxSize(4 * 150, 165));
    const std::vector<std::string> ukulele = {"--instrument", "ukulele"};
    for (const char* pszName : {"E", "C"})
    {
        const std::string strLine = FirstVoicingLine(ukulele, pszName);
        ASSERT_FALSE(strLine.empty()) << pszName;
        const int i = pszName[0] == 'E' ? 0 : 1;
        EXPECT_EQ(CountDifferences(sheet.GetSubImage(wxRect(150 * i, 0, 150, 165)),
                                   WindowPicture(strLine.c_str(), 0, Played(0, false, kUkulele), 4)
                                       .GetSubImage(wxRect(5, 26, 150, 165))),
                  0)
            << strLine;
    }
}

// A picture onto a full disk is a failure that leaves the old picture, not a truncated one.
TEST_F(VelantroChordRenderTest, APngOntoAFullDiskFailsAndKeepsTheOldPicture)
{
    const std::string strDisk = m_dir.File("disk");
    std::filesystem::create_directory(strDisk);
    if (::geteuid() != 0 || ::mount("tmpfs", strDisk.c_str(), "tmpfs", 0, "size=16k") != 0)
        GTEST_SKIP() << "mounting a small tmpfs needs root";
    const std::string strOld = "a good old picture";
    std::ofstream(strDisk + "/c.png") << strOld;
    std::ofstream(strDisk + "/filler") << std::string(8 * 1024, 'x');
    const CProgramRun run = RunChordProgram(
        {"--library", m_dir.File("velantro.txt"), "render", "C", "--scale", "4", "-o", strDisk + "/c.png"});
    const std::string strAfter = ReadAll(strDisk + "/c.png");
    ::umount(strDisk.c_str());
    EXPECT_EQ(run.nStatus, 1);
    EXPECT_NE(run.strErr.find("No space left on device"), std::string::npos) << run.strErr;
    EXPECT_EQ(strAfter, strOld);
}

// "-o -" writes the very bytes of the file, in the format --format names.
TEST_F(VelantroChordRenderTest, StandardOutputGetsTheFilesBytes)
{
    for (const char* pszFormat : {"png", "svg"})
    {
        const std::string strFile = m_dir.File(std::string("c.") + pszFormat);
        const std::vector<std::string> args = {"--library", m_dir.File("velantro.txt"), "render", "C", "-o"};
        std::vector<std::string> toFile = args;
        toFile.push_back(strFile);
        std::vector<std::string> toOutput = args;
        toOutput.insert(toOutput.end(), {"-", "--format", pszFormat});
        ASSERT_EQ(RunChordProgram(toFile).nStatus, 0) << pszFormat;
        const CProgramRun run = RunChordProgram(toOutput);
        EXPECT_EQ(run.nStatus, 0) << run.strErr;
        EXPECT_TRUE(run.strOut == ReadAll(strFile)) << pszFormat << ": " << run.strOut.size() << " bytes";
    }
}

struct CPathCase
{
    const char* pszWhat;
    std::vector<std::string> args; // "{dir}" stands for the directory named in Latin-1
    const char* pszWritten;        // the file the command writes there, or null
};

// Every path from the command line, or from where the program lies, opened by its bytes:
// each command run by a copy of the program in a directory whose name is not UTF-8.
TEST_F(VelantroChordRenderTest, PathsThatAreNotUtf8WorkEverywhere)
{
    const std::string strDir = m_dir.File("caf\xe9");
    std::filesystem::create_directory(strDir);
    const std::string strProgram = PlaceChordProgram(strDir);
    std::ofstream(strDir + "/velantro.txt") << kTestBook;
    std::ofstream(strDir + "/song.cho") << "{define: Am base-fret 1 frets x 0 2 2 1 0}\n";

    const CPathCase cases[] = {
        {"the default book", {"list"}, nullptr},
        {"--library", {"--library", "{dir}/velantro.txt", "list"}, nullptr},
        {"render -o", {"render", "C", "-o", "{dir}/c.png"}, "c.png"},
        {"render -o as SVG", {"render", "C", "-o", "{dir}/c.svg"}, "c.svg"},
        {"strum -o", {"strum", "C", "-o", "{dir}/c.wav"}, "c.wav"},
        {"chordpro export -o", {"chordpro", "export", "C", "-o", "{dir}/c.cho"}, "c.cho"},
        {"chordpro import -o", {"chordpro", "import", "{dir}/song.cho", "-o", "{dir}/b\xe9.txt"}, "b\xe9.txt"},
    };
    for (const CPathCase& pathCase : cases)
    {
        std::vector<std::string> args;
        for (std::string strArg : pathCase.args)
        {
            if (const std::size_t nAt = strArg.find("{dir}"); nAt != std::string::npos)
                strArg.replace(nAt, 5, strDir);
            args.push_back(strArg);
        }
        const CProgramRun run = RunProgramAt(strProgram, args);
        EXPECT_EQ(run.nStatus, 0) << pathCase.pszWhat << ": " << run.strErr;
        EXPECT_EQ(run.strErr, "") << pathCase.pszWhat;
        if (pathCase.pszWritten)
            EXPECT_GT(ReadAll(strDir + "/" + pathCase.pszWritten).size(), 0u) << pathCase.pszWhat;
        else
            EXPECT_EQ(run.strOut, "C\nC#\nEb\nE\n") << pathCase.pszWhat;
    }

    // Shown, not opened, as text: the byte as its Windows-1252 character, in UTF-8.
    const CProgramRun missing = RunProgramAt(strProgram, {"--library", strDir + "/missing.txt", "list"});
    EXPECT_EQ(missing.nStatus, 1);
    EXPECT_NE(missing.strErr.find("caf\u00e9/missing.txt"), std::string::npos) << missing.strErr;
}

} // namespace
