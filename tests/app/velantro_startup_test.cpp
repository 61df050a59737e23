// SPDX-License-Identifier: MIT
// Starting the program where something it needs is missing: its chord book, an audio
// device, a display. It tells the person and goes on, or says why it cannot start.
#include "audio_analysis.h"
#include "chord.h"
#include "chord_picture.h"
#include "strum_frames.h"
#include "velantro_session.h"
#include "wait_until.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace
{

// The program copied alone into a directory of its own, whose name begins with
// strName: no chord book beside it unless the test writes one.
class LoneProgram
{
public:
    explicit LoneProgram(const std::string& strName = "velantro-alone-")
    {
        std::string strTemplate = (std::filesystem::temp_directory_path() / (strName + "XXXXXX")).string();
        if (mkdtemp(strTemplate.data()))
        {
            m_strDir = strTemplate;
            std::error_code error;
            std::filesystem::copy_file(CVelantroSession::ProgramPath(), m_strDir + "/velantro", error);
        }
    }
    bool WriteChordBook(const std::string& strBytes) const
    {
        std::ofstream file(m_strDir + "/velantro.txt", std::ios::binary);
        file << strBytes;
        return static_cast<bool>(file);
    }
    ~LoneProgram()
    {
        std::error_code error;
        if (!m_strDir.empty())
            std::filesystem::remove_all(m_strDir, error);
    }
    LoneProgram(const LoneProgram&) = delete;
    LoneProgram& operator=(const LoneProgram&) = delete;

    std::string Path() const { return m_strDir + "/velantro"; }

private:
    std::string m_strDir;
};

// The lines of a text that hold something.
std::vector<std::string> OwnLines(const std::string& strText)
{
    std::vector<std::string> lines;
    std::istringstream in(strText);
    for (std::string str; std::getline(in, str);)
        if (!str.empty())
            lines.push_back(str);
    return lines;
}

TEST(StartupTest, WithoutTheChordBookItSaysSoAndOffersNothing)
{
    LoneProgram program;
    ASSERT_TRUE(std::filesystem::exists(program.Path()));
    CVelantroSession session;
    ASSERT_TRUE(session.Start({}, program.Path(), false)) << session.GetError();

    const CXDisplay::Window box = session.WaitForOtherWindow(kPatienceMs);
    ASSERT_NE(box, 0u) << "no message box; stderr:\n" << session.GetStderr();
    ASSERT_TRUE(WaitUntil(
        [&] { return session.CountStderrLines("Could not open source file: ", true) == 1; }, kPatienceMs))
        << session.GetStderr();
    CVelantroSession::SaveShot(session.Display().Capture(session.Display().GetRect(box)), "missing_chord_book");
    ASSERT_TRUE(session.PressEnter(box));
    ASSERT_TRUE(session.WaitForMainWindow(kPatienceMs)) << session.GetError();

    // Nothing to choose and nothing to play.
    session.SettledDiagram();
    const CScreenImage window = session.CaptureWindow();
    CVelantroSession::SaveShot(window, "missing_chord_book_window");
    EXPECT_FALSE(session.ShowsRoot(window)) << "the root selector is not empty";
    EXPECT_FALSE(session.ShowsChords(window)) << "the chord list is not empty";
    ASSERT_TRUE(session.ChooseChord(0));
    ASSERT_TRUE(session.ChooseChord(1));
    EXPECT_TRUE(chord_picture::IsBlank(session.SettledDiagram())) << "something was drawn without a chord book";
    ASSERT_TRUE(session.PressPlay());
    ASSERT_TRUE(session.WaitUntilIdle());
    EXPECT_EQ(chord_picture::LitStrings(session.CaptureDiagram()), 0u);
    EXPECT_EQ(session.CountStderrLines("Could not open source file: ", true), 1);

    ASSERT_TRUE(session.Display().SendCloseRequest(session.MainWindow()));
    ASSERT_TRUE(session.WaitForExit(kPatienceMs));
    EXPECT_EQ(session.Child().GetExitCode(), 0);
    EXPECT_EQ(session.SanitizerReports(), "");
    EXPECT_EQ(audio_analysis::FirstSound(audio_analysis::ReadRecording(session.GetRecordingPath())), -1);
}

// A directory name that is not UTF-8 (Latin-1 bytes): the book beside the program is
// still found, by the path's own bytes. It is started through a link of an ASCII name,
// since it looks beside its real file and the toolkit shows a warning box of its own
// for a program name that is not text in the locale's encoding.
TEST(StartupTest, FindsTheChordBookInADirectoryNamedInLatin1)
{
    LoneProgram program("velantro-\xE9t\xE9-");
    ASSERT_TRUE(std::filesystem::exists(program.Path()));
    ASSERT_TRUE(program.WriteChordBook("C;C;0;-1,3,2,0,1,0\nG;G;0;3,2,0,0,0,3\n"));
    LoneProgram link;
    std::filesystem::remove(link.Path());
    std::filesystem::create_symlink(program.Path(), link.Path());
    CVelantroSession session;
    ASSERT_TRUE(session.Start({}, link.Path(), false)) << session.GetError();
    ASSERT_TRUE(session.WaitForMainWindow(kPatienceMs)) << session.GetError() << session.GetStderr();
    // Once the program has handled and drawn all it had to, a box it showed is on the screen.
    session.SettledWindow();
    EXPECT_EQ(session.WaitForOtherWindow(0), 0u) << "a message box; stderr:\n" << session.GetStderr();
    session.SettledDiagram();
    EXPECT_TRUE(session.ShowsRoot(session.CaptureWindow())) << "the root selector is empty";
    EXPECT_EQ(session.CountStderrLines("Could not open source file: ", true), 0) << session.GetStderr();

    ASSERT_TRUE(session.Display().SendCloseRequest(session.MainWindow()));
    ASSERT_TRUE(session.WaitForExit(kPatienceMs));
    EXPECT_EQ(session.SanitizerReports(), "");
}

// A book of thousands of refused lines: the first one's box, then one box that counts
// the rest, both also on standard error; then the window, with what could be filed.
TEST(StartupTest, AFloodOfRefusedLinesShowsTwoBoxes)
{
    LoneProgram program;
    std::string strBook;
    for (int i = 0; i < 4500; ++i)
        strBook += "A;A" + std::to_string(i) + ";0;-1,0,2,2,1,0\n";
    ASSERT_TRUE(program.WriteChordBook(strBook));
    CVelantroSession session;
    ASSERT_TRUE(session.Start({}, program.Path(), false)) << session.GetError();

    for (const std::string strText : {"addchordType failure!", "addchordType failure! (2,499 more lines were refused)"})
    {
        const CXDisplay::Window box = session.WaitForOtherWindow(kPatienceMs);
        ASSERT_NE(box, 0u) << "no box for \"" << strText << "\"; stderr:\n" << session.GetStderr();
        ASSERT_TRUE(WaitUntil([&] { return session.CountStderrLines(strText) == 1; }, kPatienceMs))
            << session.GetStderr();
        ASSERT_TRUE(session.PressEnter(box));
        ASSERT_TRUE(session.WaitForWindowGone(box, kPatienceMs));
    }
    ASSERT_TRUE(session.WaitForMainWindow(kPatienceMs)) << session.GetError();
    session.SettledWindow();
    EXPECT_EQ(session.WaitForOtherWindow(0), 0u) << "more boxes; stderr:\n" << session.GetStderr();
    EXPECT_EQ(session.CountStderrLines("addchordType failure!", true), 2) << session.GetStderr();
    EXPECT_TRUE(session.ShowsRoot(session.CaptureWindow()));

    ASSERT_TRUE(session.Display().SendCloseRequest(session.MainWindow()));
    ASSERT_TRUE(session.WaitForExit(kPatienceMs));
    EXPECT_EQ(session.SanitizerReports(), "");
}

TEST(StartupTest, WithoutAnAudioDeviceTheFirstVoiceSaysCntZeroOnceAndTheProgramGoesOn)
{
    const CVelantroSession::Choice choice = CVelantroSession::FindChord(
        [](const CChord& chord) {
            for (int nSlot = 0; nSlot < 6; ++nSlot)
                if (chord.GetFret(nSlot) < 0)
                    return false;
            return true;
        },
        6, 1);
    ASSERT_NE(choice.pChord, nullptr);
    CVelantroSession session;
    ASSERT_TRUE(session.Start({{"SDL_AUDIODRIVER", "velantro-no-such-driver"}})) << session.GetError();
    ASSERT_TRUE(session.Choose(choice));

    // One box for the session, waiting for its OK, and one line that says why.
    const CXDisplay::Window box = session.WaitForOtherWindow(kPatienceMs);
    ASSERT_NE(box, 0u) << "the message box did not appear; stderr:\n" << session.GetStderr();
    CVelantroSession::SaveShot(session.Display().Capture(session.Display().GetRect(box)), "no_audio_device");
    ASSERT_TRUE(session.PressEnter(box));
    ASSERT_TRUE(session.WaitForWindowGone(box, kPatienceMs));
    session.SettledWindow();
    EXPECT_EQ(session.WaitForOtherWindow(0), 0u) << "more than one message box";
    EXPECT_EQ(session.CountStderrLines("cnt = 0"), 1) << session.GetStderr();
    EXPECT_EQ(session.CountStderrLines("no audio output device: SDL_AUDIODRIVER=velantro-no-such-driver, error ", true), 1)
        << session.GetStderr();

    // The chord is drawn, and the strum still lights each string, in silence.
    const CScreenImage diagram = session.SettledDiagram();
    EXPECT_TRUE(chord_picture::Differences(diagram, *choice.pChord, 0).empty());
    const CStrumFrames frames = CStrumFrames::Watch(session, [&] { return session.PressPlay(); });
    ASSERT_TRUE(frames.m_bStarted);
    EXPECT_EQ(frames.Order(), (std::vector<int>{5, 4, 3, 2, 1, 0})) << frames.Describe();

    ASSERT_TRUE(session.Display().SendCloseRequest(session.MainWindow()));
    ASSERT_TRUE(session.WaitForExit(kPatienceMs));
    EXPECT_EQ(session.Child().GetExitCode(), 0);
    EXPECT_EQ(session.SanitizerReports(), "");
    EXPECT_EQ(session.CountStderrLines("cnt = 0"), 1);
}

// A book named on the command line is read in place of the one beside the program.
TEST(StartupTest, OpensTheChordBookNamedOnItsCommandLine)
{
    LoneProgram elsewhere("velantro-own-book-");
    const std::string strBook = elsewhere.Path() + ".txt";
    ASSERT_TRUE(static_cast<bool>(std::ofstream(strBook, std::ios::binary) << "G;G;0;3,2,0,0,0,3\n"));
    CVelantroSession session;
    ASSERT_TRUE(session.Start({}, CVelantroSession::ProgramPath(), true, {strBook})) << session.GetError();
    ASSERT_TRUE(session.ChooseChord(0));
    const CScreenImage diagram = session.SettledDiagram();
    EXPECT_EQ(chord_picture::Join(chord_picture::Differences(diagram, CChord(L"G;G;0;3,2,0,0,0,3"), 0)), "");
    EXPECT_EQ(session.WaitForOtherWindow(0), 0u) << "a message box; stderr:\n" << session.GetStderr();

    ASSERT_TRUE(session.Display().SendCloseRequest(session.MainWindow()));
    ASSERT_TRUE(session.WaitForExit(kPatienceMs));
    EXPECT_EQ(session.SanitizerReports(), "");
}

// A named book that cannot be read is told as the missing book beside the program is.
TEST(StartupTest, ANamedBookThatIsMissingIsSaidAndTheWindowGoesOn)
{
    LoneProgram elsewhere("velantro-no-book-");
    const std::string strBook = elsewhere.Path() + ".txt";
    CVelantroSession session;
    ASSERT_TRUE(session.Start({}, CVelantroSession::ProgramPath(), false, {strBook})) << session.GetError();
    const CXDisplay::Window box = session.WaitForOtherWindow(kPatienceMs);
    ASSERT_NE(box, 0u) << "no message box; stderr:\n" << session.GetStderr();
    ASSERT_TRUE(WaitUntil(
        [&] { return session.CountStderrLines("Could not open source file: ", true) == 1; }, kPatienceMs))
        << session.GetStderr();
    EXPECT_NE(session.GetStderr().find(strBook), std::string::npos) << session.GetStderr();
    ASSERT_TRUE(session.PressEnter(box));
    ASSERT_TRUE(session.WaitForMainWindow(kPatienceMs)) << session.GetError();
    ASSERT_TRUE(session.Display().SendCloseRequest(session.MainWindow()));
    ASSERT_TRUE(session.WaitForExit(kPatienceMs));
}

// What the command line may hold, tried with no display: a usage error ends the program
// before it looks for one.
struct SArgumentCase
{
    const char* m_pszCase;
    std::vector<std::string> m_args;
    int m_nStatus;
    const char* m_pszFirstLine; // what the first line of standard error holds
};

class ArgumentsTest : public testing::TestWithParam<SArgumentCase>
{
};

TEST_P(ArgumentsTest, ExitStatusAndFirstErrorLine)
{
    CChildProcess child;
    ASSERT_TRUE(child.Start(CVelantroSession::ProgramPath(), GetParam().m_args,
                            {{"DISPLAY", std::nullopt}, {"WAYLAND_DISPLAY", std::nullopt}, {"SDL_AUDIODRIVER", "dummy"}},
                            testing::TempDir()));
    ASSERT_TRUE(child.WaitExit(kPatienceMs)) << "still running";
    EXPECT_EQ(child.GetExitCode(), GetParam().m_nStatus) << child.GetStderr();
    const std::vector<std::string> lines = OwnLines(child.GetStderr());
    if (*GetParam().m_pszFirstLine == '\0')
        EXPECT_TRUE(lines.empty()) << child.GetStderr();
    else
    {
        ASSERT_FALSE(lines.empty());
        EXPECT_NE(lines[0].find(GetParam().m_pszFirstLine), std::string::npos) << lines[0];
    }
}

const SArgumentCase kArgumentCases[] = {
    {"help", {"--help"}, 0, ""},
    {"version", {"--version"}, 0, ""},
    {"unknown_option", {"--frobnicate"}, 2, "velantro: unknown option --frobnicate"},
    {"two_books", {"a.txt", "b.txt"}, 2, "velantro: one chord book at most, not also b.txt"},
    {"version_and_more", {"--version", "a.txt"}, 2, "velantro: --version takes no other argument"},
    {"empty_book_name", {""}, 2, "velantro: the chord book's name is empty"},
    // After "--" a name starting with '-' is a book: the program goes on to the display.
    {"book_after_double_dash", {"--", "-x.txt"}, 1, "cannot open the display"},
};

INSTANTIATE_TEST_SUITE_P(Lines, ArgumentsTest, testing::ValuesIn(kArgumentCases),
                         [](const testing::TestParamInfo<SArgumentCase>& info) { return info.param.m_pszCase; });

TEST(StartupTest, WithoutADisplayItSaysSoInOneLineAndFails)
{
    CChildProcess child;
    ASSERT_TRUE(child.Start(CVelantroSession::ProgramPath(), {},
                            {{"DISPLAY", std::nullopt}, {"WAYLAND_DISPLAY", std::nullopt}, {"SDL_AUDIODRIVER", "dummy"}},
                            testing::TempDir()));
    ASSERT_TRUE(child.WaitExit(kPatienceMs)) << "still running without a display";
    EXPECT_NE(child.GetExitCode(), 0);
    const std::vector<std::string> lines = OwnLines(child.GetStderr());
    ASSERT_EQ(lines.size(), 1u) << child.GetStderr();
    std::string strLower = lines[0];
    for (char& c : strLower)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    EXPECT_NE(strLower.find("display"), std::string::npos) << lines[0];
}

} // namespace
