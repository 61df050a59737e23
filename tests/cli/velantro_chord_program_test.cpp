// SPDX-License-Identifier: MIT
// velantro-chord as a user runs it: its listings, terminal diagrams, sound files and
// errors, read back from the real program.
#include "chord_program.h"

#include "chord.h"
#include "string_voices.h"

#include <sndfile.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace
{

class VelantroChordProgramTest : public ::testing::Test
{
protected:
    void SetUp() override { m_dir.Write("velantro.txt", kTestBook); }

    // Runs a command on the test book, in a UTF-8 locale unless env says otherwise.
    CProgramRun Run(std::vector<std::string> args, std::map<std::string, std::string> env = {}) const
    {
        args.insert(args.begin(), {"--library", m_dir.File("velantro.txt")});
        env.emplace("LC_ALL", "C.UTF-8");
        return RunChordProgram(args, env);
    }

    static void ExpectOneLineError(const CProgramRun& run, const std::string& strNamed)
    {
        EXPECT_NE(run.nStatus, 0);
        EXPECT_TRUE(run.strOut.empty()) << run.strOut;
        EXPECT_EQ(std::count(run.strErr.begin(), run.strErr.end(), '\n'), 1) << run.strErr;
        EXPECT_EQ(run.strErr.rfind("velantro-chord: ", 0), 0u) << run.strErr;
        EXPECT_NE(run.strErr.find(strNamed), std::string::npos) << run.strErr;
    }

    CScratchDir m_dir;
};

TEST_F(VelantroChordProgramTest, ListsRootsAndTheChordsOfARootInFileOrder)
{
    const CProgramRun roots = Run({"list"});
    EXPECT_EQ(roots.nStatus, 0) << roots.strErr;
    EXPECT_EQ(roots.strOut, "C\nC#\nEb\nE\n");

    const CProgramRun chords = Run({"list", "Db"});
    EXPECT_EQ(chords.nStatus, 0) << chords.strErr;
    EXPECT_EQ(chords.strOut, "C#\nC#m7 (4fr)\n");

    ExpectOneLineError(Run({"list", "H"}), "\"H\"");
}

TEST_F(VelantroChordProgramTest, ShowsAnOpenChordInBoxDrawingCharacters)
{
    const CProgramRun run = Run({"show", "C"});
    EXPECT_EQ(run.nStatus, 0) << run.strErr;
    EXPECT_EQ(run.strOut, "     C\n"
                          "×     ○   ○\n"
                          "╒═╤═╤═╤═╤═╕\n"
                          "│ │ │ │ ● │\n"
                          "├─┼─┼─┼─┼─┤\n"
                          "│ │ ● │ │ │\n"
                          "├─┼─┼─┼─┼─┤\n"
                          "│ ● │ │ │ │\n"
                          "├─┼─┼─┼─┼─┤\n"
                          "│ │ │ │ │ │\n"
                          "├─┼─┼─┼─┼─┤\n"
                          "│ │ │ │ │ │\n"
                          "└─┴─┴─┴─┴─┘\n");
}

TEST_F(VelantroChordProgramTest, ShowsABarreChordWithItsBaseFretLabel)
{
    const CProgramRun run = Run({"show", "C", "--voicing", "2"});
    EXPECT_EQ(run.nStatus, 0) << run.strErr;
    EXPECT_EQ(run.strOut, "  C (3fr)\n"
                          "×\n"
                          "┌─┬─┬─┬─┬─┐\n"
                          "│ ● │ │ │ ●  3fr\n"
                          "├─┼─┼─┼─┼─┤\n"
                          "│ │ │ │ │ │\n"
                          "├─┼─┼─┼─┼─┤\n"
                          "│ │ ● ● ● │\n"
                          "├─┼─┼─┼─┼─┤\n"
                          "│ │ │ │ │ │\n"
                          "├─┼─┼─┼─┼─┤\n"
                          "│ │ │ │ │ │\n"
                          "└─┴─┴─┴─┴─┘\n");
}

TEST_F(VelantroChordProgramTest, ShowsPlainAsciiWhenTheLocaleIsNotUtf8)
{
    const CProgramRun run = Run({"show", "C (3fr)"}, {{"LC_ALL", "C"}});
    EXPECT_EQ(run.nStatus, 0) << run.strErr;
    EXPECT_EQ(run.strOut, "  C (3fr)\n"
                          "x\n"
                          "+-+-+-+-+-+\n"
                          "| * | | | *  3fr\n"
                          "+-+-+-+-+-+\n"
                          "| | | | | |\n"
                          "+-+-+-+-+-+\n"
                          "| | * * * |\n"
                          "+-+-+-+-+-+\n"
                          "| | | | | |\n"
                          "+-+-+-+-+-+\n"
                          "| | | | | |\n"
                          "+-+-+-+-+-+\n");
}

TEST_F(VelantroChordProgramTest, ShowAllDrawsEveryVoicingOfTheName)
{
    const CProgramRun run = Run({"show", "C", "--all"});
    EXPECT_EQ(run.nStatus, 0) << run.strErr;
    for (const char* pszName : {"     C\n", "  C (3fr)\n", "\n  C (8fr)\n"})
        EXPECT_NE(run.strOut.find(pszName), std::string::npos) << pszName;
}

TEST_F(VelantroChordProgramTest, BadInputIsOneLineNamingItWithAFailingStatus)
{
    const CProgramRun unknown = Run({"show", "Cxyz"});
    ExpectOneLineError(unknown, "unknown chord \"Cxyz\"; closest: ");
    EXPECT_EQ(unknown.nStatus, 1);

    ExpectOneLineError(Run({"show", "C", "--bogus"}), "--bogus");
    ExpectOneLineError(Run({"frobnicate"}), "frobnicate");
    ExpectOneLineError(RunChordProgram({"--library", m_dir.File("missing.txt"), "list"}), m_dir.File("missing.txt"));
    ExpectOneLineError(Run({"render", "C", "-o", m_dir.File("c.png"), "--scale", "11"}), "--scale");
    ExpectOneLineError(Run({"render", "C", "-o", m_dir.File("c.png"), "--scale", "0"}), "--scale");
    ExpectOneLineError(Run({"render", "C", "-o", m_dir.File("c.gif")}), "c.gif");
    ExpectOneLineError(Run({"render", "C", "-o", m_dir.File("c.png"), "--highlight", "7"}), "\"7\"");
    ExpectOneLineError(Run({"strum", "C", "-o", m_dir.File("c.wav"), "--gap", "-5"}), "--gap");
    ExpectOneLineError(Run({"strum", "C", "-o", m_dir.File("no-such-dir/c.wav")}), m_dir.File("no-such-dir/c.wav"));
    ExpectOneLineError(Run({"strum", "C", "-o", m_dir.GetPath()}), m_dir.GetPath());
    ExpectOneLineError(Run({"show", "C", "--voicing", "4"}), "voicing 4");
    // Nothing was written, not even in part.
    EXPECT_EQ(m_dir.List(), std::vector<std::string>{"velantro.txt"});
}

TEST_F(VelantroChordProgramTest, EveryCommandAnswersHelp)
{
    const std::vector<std::vector<std::string>> commands = {
        {"list"}, {"show"}, {"render"}, {"strum"}, {"play"}, {"name"}, {"chordpro"}, {"chordpro", "export"}, {"chordpro", "import"}};
    for (std::vector<std::string> command : commands)
    {
        const std::string strCommand = command.front() + (command.size() > 1 ? " " + command.back() : "");
        command.push_back("--help");
        const CProgramRun run = Run(command);
        EXPECT_EQ(run.nStatus, 0) << strCommand;
        EXPECT_NE(run.strOut.find("Usage: velantro-chord " + strCommand), std::string::npos) << run.strOut;
    }
    const CProgramRun run = Run({"--help"});
    EXPECT_EQ(run.nStatus, 0);
    for (const char* pszCommand : {"list", "show", "render", "strum", "play", "name", "chordpro"})
        EXPECT_NE(run.strOut.find(pszCommand), std::string::npos) << pszCommand;
}

// The string voices' own samples, mixed offline: string k of those that sound starts at
// the given sample, each sum clipped to 0..255 in slot order.
std::vector<std::uint8_t> ExpectedStrum(const CChord& chord, const std::vector<std::size_t>& starts)
{
    CStringVoices voices;
    voices.UpdateVoices(chord);

    std::vector<std::uint8_t> mix(starts.back() + CStringVoice::kSampleCount, 128);
    std::size_t nString = 0;
    for (int nSlot = 5; nSlot >= 0; --nSlot)
    {
        if (voices.GetStringFrequencies()[nSlot] == 0.0)
            continue;
        const std::uint8_t* pSamples = voices.GetVoice(nSlot)->GetBuffer() + CStringVoice::kLeadingBytes;
        for (std::size_t i = 0; i < CStringVoice::kSampleCount; ++i)
        {
            std::uint8_t& nMixed = mix[starts[nString] + i];
            nMixed = static_cast<std::uint8_t>(std::clamp(nMixed + pSamples[i] - 128, 0, 255));
        }
        ++nString;
    }
    EXPECT_EQ(nString, starts.size());
    return mix;
}

std::vector<std::uint8_t> ReadWave(const std::string& strPath)
{
    SF_INFO info{};
    SNDFILE* pFile = sf_open(strPath.c_str(), SFM_READ, &info);
    if (!pFile)
    {
        ADD_FAILURE() << "cannot read " << strPath << ": " << sf_strerror(nullptr);
        return {};
    }
    EXPECT_EQ(info.format, SF_FORMAT_WAV | SF_FORMAT_PCM_U8);
    EXPECT_EQ(info.samplerate, 11025);
    EXPECT_EQ(info.channels, 1);
    std::vector<std::uint8_t> samples(static_cast<std::size_t>(info.frames));
    EXPECT_EQ(sf_read_raw(pFile, samples.data(), info.frames), info.frames);
    sf_close(pFile);
    return samples;
}

struct CStrumCase
{
    const char* pszLine; // a line of the test book
    std::vector<std::string> args;
    std::vector<std::size_t> starts; // of the sounding strings, slot 5 first
};

TEST_F(VelantroChordProgramTest, StrumFileIsTheVoicesMixedAtTheirStarts)
{
    // 100 ms is 1102.5 samples: each start is rounded down.
    const CStrumCase cases[] = {
        // slot 5 muted: five strings, the first at once
        {"C;C;0;-1,3,2,0,1,0", {"C"}, {0, 1102, 2205, 3307, 4410}},
        // slots 5 and 0 muted: no pause for either
        {"C;Cdim;0;-1,3,4,5,4,-1", {"C\u00B0"}, {0, 1102, 2205, 3307}},
        // all six at once: the sums clip
        {"E;E;0;0,2,2,1,0,0", {"E", "--gap", "0"}, {0, 0, 0, 0, 0, 0}},
        {"C;C (3fr);3;-1,1,3,3,3,1", {"C", "--voicing", "2", "--gap", "250"}, {0, 2756, 5512, 8268, 11025}},
    };
    for (const CStrumCase& strumCase : cases)
    {
        std::vector<std::string> args{"strum"};
        args.insert(args.end(), strumCase.args.begin(), strumCase.args.end());
        args.insert(args.end(), {"-o", m_dir.File("strum.wav")});
        const CProgramRun run = Run(args);
        ASSERT_EQ(run.nStatus, 0) << strumCase.pszLine << ": " << run.strErr;
        const CChord chord(std::wstring(strumCase.pszLine, strumCase.pszLine + std::char_traits<char>::length(strumCase.pszLine)));
        EXPECT_EQ(ReadWave(m_dir.File("strum.wav")), ExpectedStrum(chord, strumCase.starts)) << strumCase.pszLine;
    }
}

TEST_F(VelantroChordProgramTest, PlaySoundsOnTheDeviceOrSaysThereIsNone)
{
    const CProgramRun played = Run({"play", "C", "--gap", "10"}, {{"SDL_AUDIODRIVER", "dummy"}});
    EXPECT_EQ(played.nStatus, 0) << played.strErr;
    EXPECT_TRUE(played.strErr.empty()) << played.strErr;

    // The audio layer's line says which driver failed and why; the program's own says
    // what it means for the command.
    const CProgramRun silent = Run({"play", "C"}, {{"SDL_AUDIODRIVER", "velantro-no-such-driver"}});
    EXPECT_NE(silent.nStatus, 0);
    EXPECT_TRUE(silent.strOut.empty()) << silent.strOut;
    EXPECT_EQ(silent.strErr.rfind("no audio output device: SDL_AUDIODRIVER=velantro-no-such-driver, error ", 0), 0u)
        << silent.strErr;
    const std::size_t nSecond = silent.strErr.find('\n') + 1;
    EXPECT_EQ(silent.strErr.substr(nSecond), "velantro-chord: no sound device to play on\n");
}

} // namespace
