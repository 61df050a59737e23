// SPDX-License-Identifier: MIT
// The View menu through the real window: it opens on its keys; a window resized or zoomed
// to twice its size draws the diagram as a desktop scale of 2 draws it, and the stylus
// follows; chords are set by clicks on the board, named and sounded; the songbook style,
// its labels and the left hand are drawn as the diagram draws them, and the stylus
// follows the mirrored strings; a tuning and a capo give the list, the diagram and the
// sound of their own book.
#include "audio_analysis.h"
#include "chord.h"
#include "chord_book_line.h"
#include "chord_diagram.h"
#include "chord_library.h"
#include "core/memory_file.h"
#include "instrument.h"
#include "instrument_book.h"
#include "key_typing.h"
#include "note_names.h"
#include "plucked_voice.h"
#include "chord_picture.h"
#include "diagram_geometry.h"
#include "pixel_target.h"
#include "resource.h"
#include "velantro_session.h"
#include "wait_until.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace
{

constexpr int kZoom = 2;
// Around each control: its focus ring and the shadow of its frame.
constexpr int kControlMargin = 4;

// The diagram of a window shown at nScale window pixels per diagram pixel.
CScreenImage DiagramAt(CVelantroSession& session, const CScreenImage& window, int nScale)
{
    const CXDisplay::Rect client = session.GetLayout().client;
    return window.Crop(client.x, client.y, kDiagramWidth * nScale, kDiagramHeight * nScale);
}

// The controls' rectangles as the program reported them, counted from the diagram's origin.
std::vector<CXDisplay::Rect> ControlsInDiagram(const CVelantroSession& session)
{
    const CVelantroSession::Layout& layout = session.GetLayout();
    std::vector<CXDisplay::Rect> rects;
    for (const auto& [nId, rect] : layout.windows)
        if (rect.y >= layout.client.y)
            rects.push_back({rect.x - layout.client.x, rect.y - layout.client.y, rect.nWidth, rect.nHeight});
    return rects;
}

bool InAny(const std::vector<CXDisplay::Rect>& rects, int x, int y)
{
    return std::any_of(rects.begin(), rects.end(), [&](const CXDisplay::Rect& rect) {
        return x >= rect.x - kControlMargin && x < rect.x + rect.nWidth + kControlMargin &&
               y >= rect.y - kControlMargin && y < rect.y + rect.nHeight + kControlMargin;
    });
}

// The pixels that differ between two pictures of the same size, outside the controls.
int DifferingPixels(const CScreenImage& first, const CScreenImage& second, const std::vector<CXDisplay::Rect>& controls)
{
    if (first.m_nWidth != second.m_nWidth || first.m_nHeight != second.m_nHeight)
    {
        ADD_FAILURE() << first.m_nWidth << " x " << first.m_nHeight << " against " << second.m_nWidth << " x "
                      << second.m_nHeight;
        return -1;
    }
    int nDiffering = 0;
    for (int y = 0; y < first.m_nHeight; ++y)
        for (int x = 0; x < first.m_nWidth; ++x)
        {
            const CRgb a = first.At(x, y);
            const CRgb b = second.At(x, y);
            if (!InAny(controls, x, y) && (a.r != b.r || a.g != b.g || a.b != b.b))
                ++nDiffering;
        }
    return nDiffering;
}

// A chord at the nut with a dot on a low and on a high string, in the first root.
CVelantroSession::Choice RoundChord()
{
    return CVelantroSession::FindChord(
        [](const CChord& chord) {
            return chord.GetPosition() == 0 && chord.GetFret(4) > 0 && chord.GetFret(4) <= 5 && chord.GetFret(1) > 0 &&
                   chord.GetFret(1) <= 5;
        },
        6, 0);
}

class ViewTest : public testing::Test
{
protected:
    void TearDown() override
    {
        for (CVelantroSession* pSession : {&m_session, &m_reference})
            if (pSession->Child().IsRunning())
                Close(*pSession);
    }

    static void Close(CVelantroSession& session)
    {
        EXPECT_TRUE(session.Display().SendCloseRequest(session.MainWindow()));
        EXPECT_TRUE(session.WaitForExit(kPatienceMs)) << "still running after the close request";
        EXPECT_EQ(session.Child().GetExitCode(), 0) << session.GetStderr();
        EXPECT_EQ(session.SanitizerReports(), "");
    }

    bool PressControlKey(const std::string& strKeysym)
    {
        return m_session.Display().Key(m_session.MainWindow(), strKeysym, {"Control_L"}) && m_session.WaitUntilIdle();
    }

    // F10, then the items' mnemonics, one menu deeper each; the menu is gone after the last.
    void ChooseFromViewMenu(const std::vector<std::string>& mnemonics)
    {
        ASSERT_TRUE(m_session.Display().Key(m_session.MainWindow(), "F10"));
        const CXDisplay::Window menu = m_session.WaitForOtherWindow(kPatienceMs);
        ASSERT_NE(menu, 0u) << "no View menu";
        for (const std::string& strMnemonic : mnemonics)
            ASSERT_TRUE(m_session.Display().Key(m_session.MainWindow(), strMnemonic));
        ASSERT_TRUE(m_session.WaitForWindowGone(menu, kPatienceMs));
        ASSERT_TRUE(m_session.WaitUntilIdle());
    }

    // The diagram once the window has the size of the layout at nScale (at least that
    // size, unless bExact) and has drawn all it had to.
    CScreenImage SettledAt(int nScale, bool bExact = true)
    {
        const int nBar = m_session.GetLayout().client.y;
        const int nWidth = nScale * m_startRect.nWidth;
        const int nHeight = nBar + nScale * (m_startRect.nHeight - nBar);
        EXPECT_TRUE(WaitUntil(
            [&] {
                const CXDisplay::Rect rect = m_session.Display().GetRect(m_session.MainWindow());
                return bExact ? rect.nWidth == nWidth && rect.nHeight == nHeight
                              : rect.nWidth >= nWidth && rect.nHeight >= nHeight;
            },
            kPatienceMs))
            << "the window is not sized for scale " << nScale;
        return DiagramAt(m_session, m_session.SettledWindow(), nScale);
    }

    // A click at the diagram's point (x, y); the pointer then leaves the window, so that
    // no tip shows over the diagram.
    bool ClickDiagram(int x, int y)
    {
        const CXDisplay::Rect client = m_session.GetLayout().client;
        return m_session.ClickWindow(client.x + x, client.y + y) && m_session.Display().MovePointer(0, 0) &&
               m_session.WaitUntilIdle();
    }

    // A reference run at a desktop scale of 2, closed again: its diagram and its controls.
    void TakeReference(const CVelantroSession::Choice& choice)
    {
        ASSERT_TRUE(m_reference.Start({{"GDK_SCALE", std::to_string(kZoom)}, {"GDK_DPI_SCALE", "1"}}))
            << m_reference.GetError();
        ASSERT_EQ(m_reference.GetScale(), kZoom);
        ASSERT_TRUE(m_reference.Choose(choice));
        m_referenceDiagram = DiagramAt(m_reference, m_reference.SettledWindow(), kZoom);
        CVelantroSession::SaveShot(m_referenceDiagram, "view_desktop_scale_x2");
        m_referenceControls = ControlsInDiagram(m_reference);
        // Windows are centred: one at a time, so that neither covers the other.
        Close(m_reference);
    }

    void StartAndChoose(const CVelantroSession::Choice& choice)
    {
        ASSERT_TRUE(m_session.Start()) << m_session.GetError();
        ASSERT_TRUE(m_session.Choose(choice));
        m_session.SettledWindow();
        m_startRect = m_session.Display().GetRect(m_session.MainWindow());
    }

    CVelantroSession m_session;
    CVelantroSession m_reference;
    CScreenImage m_referenceDiagram;
    std::vector<CXDisplay::Rect> m_referenceControls;
    CXDisplay::Rect m_startRect;
};

TEST_F(ViewTest, TheMenuOpensOnF10AndClosesOnEscapeLeavingTheWindowAsItWas)
{
    const CVelantroSession::Choice choice = RoundChord();
    ASSERT_NE(choice.pChord, nullptr);
    ASSERT_NO_FATAL_FAILURE(StartAndChoose(choice));
    const CScreenImage before = m_session.SettledWindow();
    for (const std::vector<std::string>& keys : {std::vector<std::string>{"F10"}, {"Alt_L", "v"}})
    {
        const std::string strKey = keys.back();
        const std::vector<std::string> held(keys.begin(), keys.end() - 1);
        ASSERT_TRUE(m_session.Display().Key(m_session.MainWindow(), strKey, held));
        const CXDisplay::Window menu = m_session.WaitForOtherWindow(kPatienceMs);
        ASSERT_NE(menu, 0u) << "no menu opened on " << strKey;
        ASSERT_TRUE(m_session.Display().Key(m_session.MainWindow(), "Escape"));
        ASSERT_TRUE(m_session.WaitForWindowGone(menu, kPatienceMs));
        ASSERT_TRUE(m_session.Child().IsRunning()) << "Escape in the menu ended the program";
    }
    EXPECT_EQ(DescribeDifference(before, m_session.SettledWindow()), "") << "the window changed";
}

TEST_F(ViewTest, ResizedToTwiceItsSizeTheDiagramIsDrawnAsAtDesktopScaleTwo)
{
    const CVelantroSession::Choice choice = RoundChord();
    ASSERT_NE(choice.pChord, nullptr);
    ASSERT_NO_FATAL_FAILURE(TakeReference(choice));
    ASSERT_NO_FATAL_FAILURE(StartAndChoose(choice));

    ASSERT_TRUE(m_session.Display().Resize(m_session.MainWindow(), kZoom * m_startRect.nWidth, kZoom * m_startRect.nHeight));
    ASSERT_TRUE(m_session.WaitUntilIdle());
    const CScreenImage zoomed = SettledAt(kZoom, false);
    CVelantroSession::SaveShot(zoomed, "view_resized_x2");
    EXPECT_EQ(DifferingPixels(zoomed, m_referenceDiagram, m_referenceControls), 0);

    // The stylus across slot 4 alone, in the window's pixels: that string sounds.
    const int x = chord_picture::StringX(4);
    ASSERT_TRUE(m_session.DragDiagram(kZoom * (x - 7), kZoom * 120, {{kZoom * (x + 7), kZoom * 120}}));
    ASSERT_TRUE(m_session.WaitUntilHeard(1)) << "no tone after the drag";
    Close(m_session);
    const std::vector<std::uint8_t> samples = audio_analysis::ReadRecording(m_session.GetRecordingPath());
    const std::vector<std::size_t> onsets = audio_analysis::FindOnsets(samples);
    ASSERT_EQ(onsets.size(), 1u) << audio_analysis::DescribeOnsets(onsets);
    EXPECT_EQ(audio_analysis::NewNote(samples, onsets[0], 2048),
              audio_analysis::NearestNote(CVelantroSession::Frequencies(*choice.pChord)[4]));
}

TEST_F(ViewTest, TheZoomKeysStepTheScaleAndResetIt)
{
    const CVelantroSession::Choice choice = RoundChord();
    ASSERT_NE(choice.pChord, nullptr);
    ASSERT_NO_FATAL_FAILURE(TakeReference(choice));
    ASSERT_NO_FATAL_FAILURE(StartAndChoose(choice));
    const CScreenImage normal = DiagramAt(m_session, m_session.SettledWindow(), 1);

    ASSERT_TRUE(PressControlKey("plus"));
    EXPECT_EQ(DifferingPixels(SettledAt(kZoom), m_referenceDiagram, m_referenceControls), 0) << "zoomed in";
    ASSERT_TRUE(PressControlKey("minus"));
    EXPECT_EQ(DifferingPixels(SettledAt(1), normal, ControlsInDiagram(m_session)), 0) << "zoomed out";
    ASSERT_TRUE(PressControlKey("plus"));
    SettledAt(kZoom);
    ASSERT_TRUE(PressControlKey("0"));
    const CScreenImage reset = m_session.SettledWindow();
    EXPECT_EQ(reset.m_nWidth, m_startRect.nWidth);
    EXPECT_EQ(reset.m_nHeight, m_startRect.nHeight);
    EXPECT_EQ(DifferingPixels(DiagramAt(m_session, reset, 1), normal, ControlsInDiagram(m_session)), 0) << "reset";
}

// The shape x32010, set on the open strings that the mode starts with.
struct SFretClick
{
    int nSlot;
    int nRow; // 0: above the nut
};
constexpr SFretClick kCShape[] = {{5, 0}, {4, 3}, {3, 2}, {1, 1}};

int RowY(int nRow)
{
    return nRow == 0 ? kDiagramTop + kMarkCentre : FretLineY(nRow - 1) + kFretRowHeight / 2;
}

TEST_F(ViewTest, ChordsAreSetByFretsNamedDrawnAndSounded)
{
    const CVelantroSession::Choice c = CVelantroSession::FindChord(
        [](const CChord& chord) {
            static constexpr int kFrets[] = {0, 1, 0, 2, 3, -1};
            for (int nSlot = 0; nSlot < CChord::kStringCount; ++nSlot)
                if (std::max(chord.GetFret(nSlot), -1) != kFrets[nSlot])
                    return false;
            return chord.GetPosition() == 0;
        },
        200, 0);
    ASSERT_NE(c.pChord, nullptr) << "the book has no x32010";
    ASSERT_TRUE(m_session.Start()) << m_session.GetError();

    ASSERT_TRUE(PressControlKey("f"));
    const CChord open(L"E;Em;0;0,0,0,0,0,0");
    const CScreenImage openStrings = m_session.SettledDiagram();
    EXPECT_EQ(chord_picture::Join(chord_picture::Differences(openStrings, open, 0)), "") << "the open strings";

    for (const SFretClick& click : kCShape)
        ASSERT_TRUE(ClickDiagram(chord_picture::StringX(click.nSlot), RowY(click.nRow)));
    const CScreenImage found = m_session.SettledDiagram();
    CVelantroSession::SaveShot(found, "view_found_c");
    EXPECT_EQ(chord_picture::Join(chord_picture::Differences(found, *c.pChord, 0)), "");

    // A click on a dot takes it away; a second puts it back.
    ASSERT_TRUE(ClickDiagram(chord_picture::StringX(4), RowY(3)));
    const std::vector<CXDisplay::Rect> controls = ControlsInDiagram(m_session);
    EXPECT_GT(DifferingPixels(m_session.SettledDiagram(), found, controls), 0) << "the dot stayed";
    ASSERT_TRUE(ClickDiagram(chord_picture::StringX(4), RowY(3)));
    EXPECT_EQ(DifferingPixels(m_session.SettledDiagram(), found, controls), 0) << "the dot did not come back";

    // Play sounds the shape, string after string.
    ASSERT_TRUE(m_session.PressPlay());
    ASSERT_TRUE(m_session.WaitUntilHeard(5)) << "the strum is not all in the recording";
    const std::vector<std::uint8_t> samples = audio_analysis::ReadRecording(m_session.GetRecordingPath());
    const std::vector<std::size_t> onsets = audio_analysis::FindOnsets(samples);
    ASSERT_EQ(onsets.size(), 5u) << audio_analysis::DescribeOnsets(onsets);
    const std::vector<double> freq = CVelantroSession::Frequencies(*c.pChord);
    for (std::size_t i = 0; i < onsets.size(); ++i)
    {
        const int nSlot = 4 - static_cast<int>(i);
        EXPECT_EQ(audio_analysis::NewNote(samples, onsets[i], 900), audio_analysis::NearestNote(freq[nSlot]))
            << "slot " << nSlot;
    }
    // So does the stylus, across slot 4 alone.
    const int x = chord_picture::StringX(4);
    ASSERT_TRUE(m_session.DragDiagram(x - 7, 120, {{x + 7, 120}}));
    ASSERT_TRUE(m_session.WaitUntilHeard(6)) << "no tone after the drag";
    const std::vector<std::uint8_t> dragged = audio_analysis::ReadRecording(m_session.GetRecordingPath());
    const std::vector<std::size_t> dragOnsets = audio_analysis::FindOnsets(dragged);
    ASSERT_EQ(dragOnsets.size(), 6u) << audio_analysis::DescribeOnsets(dragOnsets);
    EXPECT_EQ(audio_analysis::NewNote(dragged, dragOnsets.back(), 2048), audio_analysis::NearestNote(freq[4]));

    // Leaving the mode before any chord of the list: the white diagram again, and nothing
    // to play.
    ASSERT_TRUE(PressControlKey("f"));
    EXPECT_TRUE(chord_picture::IsBlank(m_session.SettledDiagram())) << "the found chord stayed";

    // The book's C, chosen from the list, looks as the found one: the namer's name, "C".
    ASSERT_TRUE(m_session.Choose(c));
    EXPECT_EQ(DifferingPixels(m_session.SettledDiagram(), found, controls), 0)
        << "the found chord is not drawn as the book's " << Narrow(c.pChord->GetName());
}

// The diagram's own drawing of a chord with those options, as the window's surface holds it.
CScreenImage OwnDrawing(const CChord& chord, const SDiagramOptions& options)
{
    CPixelTarget window;
    CChordDiagram diagram(window.GetDC());
    diagram.SetOptions(options);
    CPixelTarget target;
    diagram.Draw(&chord, target.GetDC(), 0);
    const wxImage image = target.Read();
    CScreenImage picture{image.GetWidth(), image.GetHeight(), {}};
    picture.m_rgb.assign(image.GetData(), image.GetData() + 3 * image.GetWidth() * image.GetHeight());
    return picture;
}

// A barre chord, whose songbook drawing has a bar, fingers and a label under each string.
CVelantroSession::Choice BarreChord()
{
    return CVelantroSession::FindChord(
        [](const CChord& chord) {
            for (int nSlot = 0; nSlot < CChord::kStringCount; ++nSlot)
                if (chord.GetFret(nSlot) != (nSlot == 0 || nSlot == 1 || nSlot == 5 ? 1 : nSlot == 2 ? 2 : 3))
                    return false;
            return true;
        },
        200, 0);
}

TEST_F(ViewTest, SongbookStyleWithLabelsIsTheDiagramsOwnDrawingAndPocketComesBack)
{
    const CVelantroSession::Choice f = BarreChord();
    ASSERT_NE(f.pChord, nullptr) << "the book has no barre of the E shape";
    ASSERT_NO_FATAL_FAILURE(StartAndChoose(f));
    const CScreenImage pocket = m_session.SettledDiagram();
    const std::vector<CXDisplay::Rect> controls = ControlsInDiagram(m_session);

    SDiagramOptions options;
    options.m_eStyle = EDiagramStyle::Songbook;
    ASSERT_NO_FATAL_FAILURE(ChooseFromViewMenu({"b"}));
    EXPECT_EQ(DifferingPixels(m_session.SettledDiagram(), OwnDrawing(*f.pChord, options), controls), 0) << "songbook";
    for (const auto& [strMnemonic, eLabels] : {std::pair{"o", EDiagramLabels::Notes},
                                                std::pair{"i", EDiagramLabels::Intervals},
                                                std::pair{"f", EDiagramLabels::Fingers}})
    {
        options.m_eLabels = eLabels;
        ASSERT_NO_FATAL_FAILURE(ChooseFromViewMenu({"l", strMnemonic}));
        const CScreenImage labelled = m_session.SettledDiagram();
        CVelantroSession::SaveShot(labelled, std::string("view_songbook_labels_") + strMnemonic);
        EXPECT_EQ(DifferingPixels(labelled, OwnDrawing(*f.pChord, options), controls), 0) << "labels " << strMnemonic;
    }
    // Songbook off again: the pocket diagram as it was, the labels kept for the next time.
    ASSERT_NO_FATAL_FAILURE(ChooseFromViewMenu({"b"}));
    EXPECT_EQ(DifferingPixels(m_session.SettledDiagram(), pocket, controls), 0) << "pocket again";
    // Labels asked for draw the songbook style that alone has them.
    ASSERT_NO_FATAL_FAILURE(ChooseFromViewMenu({"l", "o"}));
    options.m_eLabels = EDiagramLabels::Notes;
    EXPECT_EQ(DifferingPixels(m_session.SettledDiagram(), OwnDrawing(*f.pChord, options), controls), 0) << "notes";
}

TEST_F(ViewTest, LeftHandedIsTheMirrorAndTheStylusSoundsTheMirroredString)
{
    const CVelantroSession::Choice choice = RoundChord();
    ASSERT_NE(choice.pChord, nullptr);
    const std::vector<double> freq = CVelantroSession::Frequencies(*choice.pChord);
    ASSERT_NE(audio_analysis::NearestNote(freq[4]), audio_analysis::NearestNote(freq[1]))
        << "slot 4 and the slot at its mirror place sound alike";
    ASSERT_NO_FATAL_FAILURE(StartAndChoose(choice));
    const CScreenImage right = m_session.SettledDiagram();
    ASSERT_NO_FATAL_FAILURE(ChooseFromViewMenu({"h"}));
    const CScreenImage left = m_session.SettledDiagram();
    CVelantroSession::SaveShot(left, "view_left_handed");

    // The board, its marks and dots: the mirror about the axis halfway between the outer
    // strings, white, dark and red where they were (the marks' smoothed edges may shade
    // otherwise); the name above them is text, not mirrored.
    constexpr int kAxisTwice = StringX(0) + StringX(5);
    const auto classOf = [](const CScreenImage& image, int x, int y) {
        return image.IsWhite(x, y) ? 'W' : image.IsDark(x, y) ? 'K' : image.IsRed(x, y) ? 'R' : '?';
    };
    int nDiffer = 0;
    for (int y = kDiagramTop; y <= FretLineY(CChord::kFretRowCount) + 2; ++y)
        for (int x = StringX(5) - 10; x <= StringX(0) + 10; ++x)
            nDiffer += classOf(left, x, y) != classOf(right, kAxisTwice - x, y) ? 1 : 0;
    EXPECT_EQ(nDiffer, 0) << "the left-handed board is not the mirror";
    EXPECT_GT(DifferingPixels(left, right, ControlsInDiagram(m_session)), 0) << "nothing was mirrored";

    // The stylus across slot 4 where it now lies, the right-handed place of slot 1: slot 4 sounds.
    const int x = kAxisTwice - StringX(4);
    ASSERT_TRUE(m_session.DragDiagram(x - 7, 120, {{x + 7, 120}}));
    ASSERT_TRUE(m_session.WaitUntilHeard(1)) << "no tone after the drag";
    Close(m_session);
    const std::vector<std::uint8_t> samples = audio_analysis::ReadRecording(m_session.GetRecordingPath());
    const std::vector<std::size_t> onsets = audio_analysis::FindOnsets(samples);
    ASSERT_EQ(onsets.size(), 1u) << audio_analysis::DescribeOnsets(onsets);
    EXPECT_EQ(audio_analysis::NewNote(samples, onsets[0], 2048), audio_analysis::NearestNote(freq[4]));
}

// The guitar's book for a tuning and a capo, as the program makes it, and the guitar so tuned.
struct STunedBook
{
    theory::SInstrument m_instrument;
    std::unique_ptr<CChordLibrary> m_pLibrary;
};

STunedBook TunedBook(const wchar_t* pszTuning, int nCapo)
{
    std::wstring strError;
    const std::optional<theory::SInstrument> guitar = theory::FindInstrument(L"guitar", pszTuning, strError);
    EXPECT_TRUE(guitar) << Narrow(strError);
    STunedBook book{theory::WithCapo(guitar.value_or(theory::StandardGuitar()), nCapo), nullptr};
    CMemoryFile file;
    EXPECT_TRUE(file.Write(GenerateInstrumentBook(book.m_instrument))) << Narrow(file.GetError());
    book.m_pLibrary = std::make_unique<CChordLibrary>(file.GetPath());
    return book;
}

// The pitch the pocket voice sounds on each sounding slot, slot 5 first, as strummed: an
// octave above the string's real pitch.
std::vector<int> StrummedPocketPitches(const CChord& chord, const theory::SInstrument& instrument)
{
    std::vector<int> pitches;
    for (int nSlot = CChord::kStringCount - 1; nSlot >= 0; --nSlot)
    {
        const int nFret = NeckFret(chord.GetFret(nSlot), chord.GetPosition());
        if (nFret >= 0)
            pitches.push_back(instrument.OpenPitchOfSlot(nSlot) + nFret + 12);
    }
    return pitches;
}

// Plays the chord shown and hears each string at its pitch, slot 5 first; a pitch below
// the note table is searched for near its frequency, and must have grown more than the
// table's lowest note did.
void ExpectStrum(CVelantroSession& session, const std::vector<int>& pitches)
{
    ASSERT_TRUE(session.PressPlay());
    ASSERT_TRUE(session.WaitUntilHeard(pitches.size())) << "the strum is not all in the recording";
    const std::vector<std::uint8_t> samples = audio_analysis::ReadRecording(session.GetRecordingPath());
    const std::vector<std::size_t> onsets = audio_analysis::FindOnsets(samples);
    ASSERT_EQ(onsets.size(), pitches.size()) << audio_analysis::DescribeOnsets(onsets);
    constexpr std::size_t kWindow = 900;
    for (std::size_t i = 0; i < onsets.size(); ++i)
    {
        const int nIndex = pitches[i] - theory::kNoteTableFirstPitch;
        if (nIndex >= 0)
        {
            EXPECT_EQ(audio_analysis::NewNote(samples, onsets[i], kWindow), nIndex) << "string " << i;
            continue;
        }
        const double dWanted = EqualTemperedFrequency(pitches[i]);
        EXPECT_NEAR(audio_analysis::NewPitch(samples, onsets[i], kWindow, dWanted), dWanted, 1.0) << "string " << i;
        const auto growth = [&](double dFreq) {
            const auto nOnset = static_cast<std::ptrdiff_t>(onsets[i]);
            const auto nBefore = nOnset - static_cast<std::ptrdiff_t>(kWindow);
            return audio_analysis::ToneMagnitude(samples, nOnset, kWindow, dFreq) -
                   audio_analysis::ToneMagnitude(samples, nBefore, kWindow, dFreq);
        };
        EXPECT_GT(growth(dWanted), 2 * growth(EqualTemperedFrequency(theory::kNoteTableFirstPitch)))
            << "string " << i << " is not heard below the table";
    }
}

TEST_F(ViewTest, InDropDAChordFoundByNameIsDrawnFromItsBookAndStrumsTheLowD)
{
    const STunedBook dropD = TunedBook(L"drop-d", 0);
    const int nRoot = dropD.m_pLibrary->FindRoot(L"D");
    ASSERT_GE(nRoot, 0);
    // The book's D, its first voicing, strikes the low string open: D2, an octave up,
    // below the standard guitar's lowest note. Its root is found by name in the root box,
    // and it is chosen from the root's list.
    const CChord* pD = nullptr;
    int nD = -1;
    for (int i = 0; !pD && i < dropD.m_pLibrary->GetChordCount(L"D"); ++i)
        if (dropD.m_pLibrary->GetChordName(L"D", i) == L"D")
        {
            pD = dropD.m_pLibrary->GetChord(L"D", i);
            nD = i;
        }
    ASSERT_NE(pD, nullptr) << "no D chord in drop D's book";
    ASSERT_EQ(pD->GetFret(5), 0) << "drop D's D leaves the low string out";
    const std::vector<int> pitches = StrummedPocketPitches(*pD, dropD.m_instrument);
    ASSERT_EQ(pitches.front(), 50);

    ASSERT_TRUE(m_session.Start()) << m_session.GetError();
    ASSERT_NO_FATAL_FAILURE(ChooseFromViewMenu({"t", "d"}));
    const CXDisplay::Rect root = m_session.GetControlRect(IDC_ROOT);
    ASSERT_TRUE(m_session.ClickWindow(root.x + root.nHeight / 2, root.y + root.nHeight / 2));
    ASSERT_TRUE(m_session.Display().Key(m_session.MainWindow(), "End"));
    CKeyTyping typing;
    for (int i = 0; i < 4; ++i)
        ASSERT_TRUE(typing.Press("BackSpace"));
    ASSERT_TRUE(typing.Type(Narrow(pD->GetName())));
    ASSERT_TRUE(m_session.Display().Key(m_session.MainWindow(), "Return"));
    ASSERT_TRUE(m_session.WaitUntilIdle());
    ASSERT_TRUE(m_session.ChooseChord(nD));
    ASSERT_TRUE(m_session.Display().MovePointer(0, 0));
    const CScreenImage diagram = m_session.SettledDiagram();
    CVelantroSession::SaveShot(diagram, "view_drop_d");
    EXPECT_EQ(DifferingPixels(diagram, OwnDrawing(*pD, SDiagramOptions{}), ControlsInDiagram(m_session)), 0)
        << "the diagram is not drop D's " << Narrow(pD->GetName());
    ASSERT_NO_FATAL_FAILURE(ExpectStrum(m_session, pitches));
}

TEST_F(ViewTest, ACapoDrawsCapoKAndSoundsAboveItAndNoCapoIsTheShippedBookAgain)
{
    const STunedBook capo = TunedBook(L"standard", 2);
    const CChord* pFirst = capo.m_pLibrary->GetChord(capo.m_pLibrary->GetRootName(0), 0);
    ASSERT_NE(pFirst, nullptr);
    const CVelantroSession::Choice shipped = CVelantroSession::FindChord([](const CChord&) { return true; });
    ASSERT_NE(shipped.pChord, nullptr);
    ASSERT_NO_FATAL_FAILURE(StartAndChoose(shipped));
    const std::vector<CXDisplay::Rect> controls = ControlsInDiagram(m_session);

    ASSERT_NO_FATAL_FAILURE(ChooseFromViewMenu({"c", "2"}));
    ASSERT_TRUE(m_session.ChooseChord(0));
    SDiagramOptions options;
    options.m_nCapo = 2;
    const CScreenImage capoDiagram = m_session.SettledDiagram();
    CVelantroSession::SaveShot(capoDiagram, "view_capo_2");
    EXPECT_EQ(DifferingPixels(capoDiagram, OwnDrawing(*pFirst, options), controls), 0)
        << "not the capo's " << Narrow(pFirst->GetName());
    ASSERT_NO_FATAL_FAILURE(ExpectStrum(m_session, StrummedPocketPitches(*pFirst, capo.m_instrument)));
    // The notes under the strings are those they sound above the capo.
    ASSERT_NO_FATAL_FAILURE(ChooseFromViewMenu({"l", "o"}));
    options.m_eStyle = EDiagramStyle::Songbook;
    options.m_eLabels = EDiagramLabels::Notes;
    options.m_openPitches = capo.m_instrument.m_openPitches;
    EXPECT_EQ(DifferingPixels(m_session.SettledDiagram(), OwnDrawing(*pFirst, options), controls), 0)
        << "the notes above the capo";
    ASSERT_NO_FATAL_FAILURE(ChooseFromViewMenu({"l", "n"}));
    ASSERT_NO_FATAL_FAILURE(ChooseFromViewMenu({"b"}));

    // No capo again: the shipped book's chord of that name drawn, found again by its root
    // and name, or none.
    ASSERT_NO_FATAL_FAILURE(ChooseFromViewMenu({"c", "n"}));
    const CChordLibrary book(CVelantroSession::ChordBookPath());
    const std::wstring strRoot = book.GetRootName(0);
    const CChord* pAgain = nullptr;
    for (int i = 0; !pAgain && i < book.GetChordCount(strRoot); ++i)
        if (book.GetChordName(strRoot, i) == pFirst->GetName())
            pAgain = book.GetChord(strRoot, i);
    const CScreenImage again = m_session.SettledDiagram();
    if (pAgain)
        EXPECT_EQ(chord_picture::Join(chord_picture::Differences(again, *pAgain, 0)), "");
    else
        EXPECT_TRUE(chord_picture::IsBlank(again));
}

// Frets set in Drop D are named as they sound there: x x x 2 3 2 over the open D strings.
TEST_F(ViewTest, InDropDFretsAreNamedAsTheySound)
{
    ASSERT_TRUE(m_session.Start()) << m_session.GetError();
    ASSERT_NO_FATAL_FAILURE(ChooseFromViewMenu({"t", "d"}));
    ASSERT_TRUE(PressControlKey("f"));
    for (const SFretClick& click : {SFretClick{2, 2}, SFretClick{1, 3}, SFretClick{0, 2}})
        ASSERT_TRUE(ClickDiagram(StringX(click.nSlot), RowY(click.nRow)));
    const CScreenImage found = m_session.SettledDiagram();
    CVelantroSession::SaveShot(found, "view_drop_d_frets");
    EXPECT_EQ(DifferingPixels(found, OwnDrawing(CChord(L"D;D;0;0,0,0,2,3,2"), SDiagramOptions{}),
                              ControlsInDiagram(m_session)),
              0)
        << "D A D A D F# is not named D";
}

} // namespace
