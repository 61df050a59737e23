// SPDX-License-Identifier: MIT
// A chord found by its name, typed in the root box as a guitarist types it, Enter pressed:
// its root's list shown with the chord selected, the chord drawn and strummed; a root's
// name shows that root's list; a slash chord the book lacks is composed, drawn and
// strummed; a name nobody knows changes nothing and is told in the window.
#include "audio_analysis.h"
#include "chord_book_line.h"
#include "chord_picture.h"
#include "key_typing.h"
#include "velantro_session.h"
#include "wait_until.h"

#include <resource.h>

#include <gtest/gtest.h>

#include <optional>

namespace
{

constexpr auto kNoteWindow = static_cast<std::size_t>(audio_analysis::kSampleRate / 20);

// The chord of the book with that name (without its label) first in its root's list.
struct SFound
{
    int nRoot = -1;
    int nIndex = -1;
    const CChord* pChord = nullptr;
};

SFound FirstNamed(const std::wstring& strRoot, const std::wstring& strName)
{
    const CChordBook& book = CVelantroSession::Book();
    for (std::size_t r = 0; r < book.m_roots.size(); ++r)
    {
        if (book.m_roots[r].m_strName != strRoot)
            continue;
        const auto& chords = book.m_roots[r].m_chords;
        for (std::size_t i = 0; i < chords.size(); ++i)
            if (WithoutLabel(chords[i].GetName()) == strName)
                return {static_cast<int>(r), static_cast<int>(i), &chords[i]};
    }
    return {};
}

int RootIndex(const std::wstring& strRoot)
{
    const CChordBook& book = CVelantroSession::Book();
    for (std::size_t r = 0; r < book.m_roots.size(); ++r)
        if (book.m_roots[r].m_strName == strRoot)
            return static_cast<int>(r);
    return -1;
}

class FindByNameTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_session.Start()) << m_session.GetError();
        m_session.SettledWindow();
    }

    void TearDown() override
    {
        ASSERT_TRUE(m_session.Display().SendCloseRequest(m_session.MainWindow()));
        ASSERT_TRUE(m_session.WaitForExit(kPatienceMs));
        EXPECT_EQ(m_session.Child().GetExitCode(), 0) << m_session.GetStderr();
        EXPECT_EQ(m_session.SanitizerReports(), "");
    }

    // Replaces the root box's text with strText, as typed, and presses Enter.
    void Enter(const std::string& strText)
    {
        const CXDisplay::Rect root = m_session.GetControlRect(IDC_ROOT);
        ASSERT_TRUE(m_session.ClickWindow(root.x + root.nHeight / 2, root.y + root.nHeight / 2));
        ASSERT_TRUE(m_session.Display().Key(m_session.MainWindow(), "End"));
        for (int i = 0; i < 12; ++i)
            ASSERT_TRUE(m_typing.Press("BackSpace"));
        ASSERT_TRUE(m_typing.Type(strText));
        ASSERT_TRUE(m_session.Display().Key(m_session.MainWindow(), "Return"));
        ASSERT_TRUE(m_session.WaitUntilIdle());
    }

    std::size_t Onsets() const
    {
        return audio_analysis::FindOnsets(audio_analysis::ReadRecording(m_session.GetRecordingPath())).size();
    }

    // Play Chord strums the chord: each sounding string at its pitch, lowest first. The
    // strings of the chords before still ring, and a string may sound as two onsets, so
    // the strings are looked for in order among the onsets heard since.
    void ExpectStrummed(const CChord& chord)
    {
        const std::vector<double> freq = CVelantroSession::Frequencies(chord);
        std::vector<int> notes;
        for (int nSlot = CChord::kStringCount - 1; nSlot >= 0; --nSlot)
            if (freq[static_cast<std::size_t>(nSlot)] > 0.0)
                notes.push_back(audio_analysis::NearestNote(freq[static_cast<std::size_t>(nSlot)]));
        const std::size_t nBefore = Onsets();
        ASSERT_TRUE(m_session.PressPlay());
        ASSERT_TRUE(m_session.WaitUntilHeard(nBefore + notes.size())) << Onsets() << " onsets";
        const std::vector<std::uint8_t> samples = audio_analysis::ReadRecording(m_session.GetRecordingPath());
        const std::vector<std::size_t> onsets = audio_analysis::FindOnsets(samples);
        std::string strHeard;
        std::size_t nFound = 0;
        for (std::size_t i = nBefore; i < onsets.size(); ++i)
        {
            // Half the strum's 100 ms gap before and after each onset, whatever onset
            // follows: an onset split in two still shows its note at the first.
            const int nNote = audio_analysis::NewNote(samples, onsets[i], kNoteWindow);
            strHeard += std::to_string(nNote) + " ";
            if (nFound < notes.size() && nNote == notes[nFound])
                ++nFound;
        }
        std::string strWanted;
        for (const int nNote : notes)
            strWanted += std::to_string(nNote) + " ";
        EXPECT_EQ(nFound, notes.size()) << "wanted " << strWanted << "heard " << strHeard;
    }

    // The list shows root nRoot's chords: its first row draws that root's first chord. The
    // list may have scrolled to the row found: a click on it, then Home.
    void ExpectListOf(int nRoot)
    {
        ASSERT_TRUE(m_session.ChooseChord(0));
        ASSERT_TRUE(m_session.Display().Key(m_session.MainWindow(), "Home"));
        ASSERT_TRUE(m_session.WaitUntilIdle());
        const auto diffs = chord_picture::Differences(m_session.SettledDiagram(),
                                                      CVelantroSession::Book().m_roots[static_cast<std::size_t>(nRoot)].m_chords[0], 0);
        EXPECT_TRUE(diffs.empty()) << "the list is not root " << nRoot << "'s:\n" << chord_picture::Join(diffs);
    }

    CVelantroSession m_session;
    CKeyTyping m_typing;
};

struct SNameCase
{
    const char* pszTyped;
    const wchar_t* pszRoot; // as the book spells it
    const wchar_t* pszName; // the chord found, without its label
};

TEST_F(FindByNameTest, ChordNameSelectsItsRootAndRowDrawsAndVoicesIt)
{
    // Every way of typing a name that the command line's lookup reads.
    const SNameCase cases[] = {
        {"F#m7", L"F#", L"F#m7"},
        {"Ebmaj7", L"Eb", L"Ebmaj7"},
        {"Bb/D", L"Bb", L"Bb/D"},
        {"Cmin7", L"C", L"Cm7"},
        {"Dbm", L"Db", L"Dbm"},
        {"gsus", L"G", L"Gsus4"},
    };
    for (const SNameCase& c : cases)
    {
        SCOPED_TRACE(c.pszTyped);
        const SFound expected = FirstNamed(c.pszRoot, c.pszName);
        ASSERT_NE(expected.pChord, nullptr) << "the book has no " << Narrow(c.pszName);
        Enter(c.pszTyped);
        const CScreenImage diagram = m_session.SettledDiagram();
        const auto diffs = chord_picture::Differences(diagram, *expected.pChord, 0);
        EXPECT_TRUE(diffs.empty()) << chord_picture::Join(diffs);
        ExpectStrummed(*expected.pChord);
    }
    CVelantroSession::SaveShot(m_session.CaptureWindow(), "found_by_name");
    // The last one's root list is shown.
    ExpectListOf(RootIndex(L"G"));
}

TEST_F(FindByNameTest, RootNameShowsItsListAndKeepsTheChord)
{
    const SFound first = FirstNamed(L"C", L"C");
    ASSERT_NE(first.pChord, nullptr);
    ASSERT_TRUE(m_session.ChooseChord(first.nIndex));
    const CScreenImage before = m_session.SettledDiagram();

    for (const char* pszRoot : {"Db", "C#", "Gb", "a#"})
    {
        SCOPED_TRACE(pszRoot);
        Enter(pszRoot);
        // The chord chosen before stays drawn and playable, as a root's choice leaves it.
        EXPECT_EQ(DescribeDifference(chord_picture::Drawing(before), chord_picture::Drawing(m_session.SettledDiagram())), "");
    }
    ExpectStrummed(*first.pChord);
    // "a#": the book's A# root, spelled as the book has it.
    ExpectListOf(RootIndex(L"A#"));
}

TEST_F(FindByNameTest, ComposedSlashChordIsDrawnAndVoicedThoughNoRow)
{
    // Am7 over F, which the book lacks, composed: the open Am7 with F on the low E
    // string's first fret.
    const CChord composed(L"A;Am7/F;0;1,0,2,0,1,0");
    Enter("Am7/F");
    const CScreenImage diagram = m_session.SettledDiagram();
    const auto diffs = chord_picture::Differences(diagram, composed, 0);
    EXPECT_TRUE(diffs.empty()) << chord_picture::Join(diffs);
    CVelantroSession::SaveShot(m_session.CaptureWindow(), "composed_slash_chord");
    ExpectStrummed(composed);
    // The list is the root's, A.
    ExpectListOf(RootIndex(L"A"));
}

TEST_F(FindByNameTest, UnknownNameChangesNothingAndSaysSo)
{
    const SFound first = FirstNamed(L"C", L"C");
    ASSERT_NE(first.pChord, nullptr);
    ASSERT_TRUE(m_session.ChooseChord(first.nIndex));
    const CScreenImage before = m_session.SettledDiagram();
    const std::size_t nOnsets = Onsets();

    // Where the window tells it: below the board, left of the list, above the button.
    const CXDisplay::Rect list = m_session.GetControlRect(IDC_CHORDS);
    const CXDisplay::Rect play = m_session.GetControlRect(IDC_PLAY);
    const CXDisplay::Rect client = m_session.GetLayout().client;
    const int nScale = m_session.GetScale();
    const int nTop = 190 * nScale;
    const auto told = [&](const CScreenImage& window) {
        int nDark = 0;
        for (int y = client.y + nTop; y < play.y; ++y)
            for (int x = client.x; x < list.x; ++x)
                nDark += IsDark(window.At(x, y)) ? 1 : 0;
        return nDark;
    };
    EXPECT_EQ(told(m_session.SettledWindow()), 0) << "a text below the board before any entry";

    for (const char* pszTyped : {"Xq7", "Cmaj13/Bb"})
    {
        SCOPED_TRACE(pszTyped);
        Enter(pszTyped);
        const CScreenImage window = m_session.SettledWindow();
        EXPECT_GT(told(window), 20) << "nothing told below the board";
        // The diagram, the list and the voices are as they were.
        EXPECT_EQ(DescribeDifference(chord_picture::Drawing(before), chord_picture::Drawing(m_session.DiagramOf(window))), "");
        CVelantroSession::SaveShot(window, std::string("unknown_name_") + (pszTyped[0] == 'X' ? "told" : "not_composed"));
    }
    EXPECT_EQ(Onsets(), nOnsets) << "an entry sounded";
    ExpectStrummed(*first.pChord);

    // The next choice ends the message.
    ASSERT_TRUE(m_session.ChooseChord(first.nIndex + 1));
    EXPECT_EQ(told(m_session.SettledWindow()), 0) << "the text stays after a chord was chosen";
    ExpectListOf(RootIndex(L"C"));
}

} // namespace
