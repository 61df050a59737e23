// SPDX-License-Identifier: MIT
// velantro-chord transpose and capo, run as a user runs them: the song written to
// standard output or a file (the song itself included), the errors of --to, chordii
// reading the result, and the capo positions ranked.
#include "chord_program.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace
{

// A song in Bb that chordii reads without a warning: CRLF lines, comments, a definition
// it draws, chords it knows.
const std::string kSongInBb = "{title: Over the Hill}\r\n"
                              "# in Bb: [Bb] here is no chord\r\n"
                              "{define: Bb base-fret 1 frets x 1 3 3 3 1}\r\n"
                              "[Bb]Over the [Eb]hill and [F7]far a[Gm]way\r\n"
                              "Bb and F are words here\r\n"
                              "{comment: twice}\r\n"
                              "[Cm]Down the [F]road\n";
// Each bracketed chord moves up two semitones, so Bb becomes C, F7 becomes G7 and Gm becomes Am.
// The definition moves by its base-fret, from 1 to 3, and keeps its relative frets. The [Bb] in
// the comment line, the words Bb and F, the CRLF ends and the bare last newline stay, because the
// tests compare the text byte for byte.
const std::string kSongInC = "{title: Over the Hill}\r\n"
                             "# in Bb: [Bb] here is no chord\r\n"
                             "{define: C base-fret 3 frets x 1 3 3 3 1}\r\n"
                             "[C]Over the [F]hill and [G7]far a[Am]way\r\n"
                             "Bb and F are words here\r\n"
                             "{comment: twice}\r\n"
                             "[Dm]Down the [G]road\n";

TEST(VelantroChordTranspose, WritesStandardOutputAndLeavesTheSong)
{
    const CScratchDir dir;
    dir.Write("song.cho", kSongInBb);
    // The song has no key directive, so --to C works here only if the key Bb is taken from the
    // song's own content.
    const CProgramRun run = RunChordProgram({"transpose", dir.File("song.cho"), "--to", "C"});
    EXPECT_EQ(run.nStatus, 0) << run.strErr;
    EXPECT_EQ(run.strErr, "");
    EXPECT_EQ(run.strOut, kSongInC);
    EXPECT_EQ(ReadAll(dir.File("song.cho")), kSongInBb);

    // Standard input in, and --by as the same move.
    const CProgramRun piped = RunChordProgram({"transpose", "-", "--by", "2"}, {}, kSongInBb);
    EXPECT_EQ(piped.nStatus, 0) << piped.strErr;
    EXPECT_EQ(piped.strOut, kSongInC);
}

TEST(VelantroChordTranspose, ReplacesTheSongItselfWithOutput)
{
    const CScratchDir dir;
    dir.Write("song.cho", kSongInBb);
    // The output names the input, so the whole song must be read before anything replaces it.
    const CProgramRun run = RunChordProgram({"transpose", dir.File("song.cho"), "--by", "2", "-o", dir.File("song.cho")});
    EXPECT_EQ(run.nStatus, 0) << run.strErr;
    EXPECT_EQ(run.strOut, "");
    EXPECT_EQ(ReadAll(dir.File("song.cho")), kSongInC);
    // Listing the directory also catches a temporary file left beside the song.
    EXPECT_EQ(dir.List(), std::vector<std::string>{"song.cho"});
}

TEST(VelantroChordTranspose, AFailedWriteLeavesTheSong)
{
    const CScratchDir dir;
    dir.Write("song.cho", kSongInBb);
    // A directory that already holds the output's name makes the write fail, whatever rights the
    // user running the tests has.
    std::filesystem::create_directory(dir.File("out.cho"));
    const CProgramRun run = RunChordProgram({"transpose", dir.File("song.cho"), "--by", "2", "-o", dir.File("out.cho")});
    EXPECT_EQ(run.nStatus, 1);
    EXPECT_NE(run.strErr.find("out.cho"), std::string::npos) << run.strErr;
    EXPECT_EQ(ReadAll(dir.File("song.cho")), kSongInBb);
}

TEST(VelantroChordTranspose, ReportsChordsItCannotReadAndStillWrites)
{
    const CScratchDir dir;
    dir.Write("song.cho", "[C]one\n[H7]two\n");
    const CProgramRun run = RunChordProgram({"transpose", dir.File("song.cho"), "--by", "2", "-o", dir.File("out.cho")});
    EXPECT_EQ(run.nStatus, 1);
    EXPECT_NE(run.strErr.find(dir.File("song.cho") + ":2: [H7]"), std::string::npos) << run.strErr;
    // An unreadable chord costs the exit status but not the output: C still moves to D, and [H7]
    // is copied unchanged.
    EXPECT_EQ(ReadAll(dir.File("out.cho")), "[D]one\n[H7]two\n");
}

// One refused run. The cases expect status 2 when the arguments are wrong in themselves, and 1
// when the song is what stops the move.
struct SFailureCase
{
    // Becomes part of the test's name, so it must be unique and hold only letters, digits and
    // underscores.
    const char* m_pszName;
    // A std::string and not a C string, because the UTF-16 case holds NUL bytes.
    std::string m_strSong;
    std::vector<std::string> m_args; // after SONG
    int m_nStatus;
    // Text that must appear somewhere in standard error, not the whole message.
    const char* m_pszSays;
};

class VelantroChordTransposeFails : public testing::TestWithParam<SFailureCase>
{
};

TEST_P(VelantroChordTransposeFails, SaysWhyAndWritesNothing)
{
    const SFailureCase& test = GetParam();
    const CScratchDir dir;
    dir.Write("song.cho", test.m_strSong);
    std::vector<std::string> args{"transpose", dir.File("song.cho")};
    args.insert(args.end(), test.m_args.begin(), test.m_args.end());
    // Every case asks for an output file, so the directory listing below can show that none was
    // made.
    args.insert(args.end(), {"-o", dir.File("out.cho")});
    const CProgramRun run = RunChordProgram(args);
    EXPECT_EQ(run.nStatus, test.m_nStatus);
    EXPECT_NE(run.strErr.find(test.m_pszSays), std::string::npos) << run.strErr;
    EXPECT_EQ(dir.List(), std::vector<std::string>{"song.cho"});
}

// The UTF-16 song needs its explicit length of 8: two bytes of byte order mark and three
// characters of two bytes each. Without it the string would end at the first NUL, after 3 bytes.
// The --by 12 case is the first value past the upper limit.
INSTANTIATE_TEST_SUITE_P(
    Cases, VelantroChordTransposeFails,
    testing::Values(SFailureCase{"ToWithoutAKey", "{title: Words}\nno chords at all\n", {"--to", "F"}, 1,
                                 "--to needs the song's key"},
                    SFailureCase{"ToAnotherMode", "{key: C}\n[C]\n", {"--to", "Am"}, 1,
                                 "the song is in C, a major key; --to Am is minor"},
                    SFailureCase{"ToNoKey", "[C]\n", {"--to", "H"}, 2, "--to must be a key such as F"},
                    SFailureCase{"NeitherByNorTo", "[C]\n", {}, 2, "--by or --to"},
                    SFailureCase{"ByAndTo", "[C]\n", {"--by", "1", "--to", "D"}, 2, "--by excludes --to"},
                    SFailureCase{"ByMoreThanAnOctave", "[C]\n", {"--by", "12"}, 2, "--by must be from -11 to 11"},
                    SFailureCase{"Utf16", std::string("\xFF\xFE[\0C\0]\0", 8), {"--by", "1"}, 1, "UTF-16"}),
    [](const testing::TestParamInfo<SFailureCase>& info) { return std::string(info.param.m_pszName); });

// chordii, the reference implementation of ChordPro, renders the moved song as cleanly as
// the song itself: no warning on either.
TEST(VelantroChordTranspose, ChordiiRendersTheResult)
{
    const std::string strChordii = CHORDII;
    if (strChordii.empty() || !std::filesystem::exists(strChordii))
        GTEST_SKIP() << "chordii is not installed (scripts/setup.sh installs it)";
    const CScratchDir dir;
    dir.Write("song.cho", kSongInBb);
    // Counted upwards from Bb, these keys lie 2, 11 and 8 semitones away, and F# brings in sharps.
    for (const char* pszTo : {"C", "A", "F#"})
    {
        SCOPED_TRACE(pszTo);
        const CProgramRun run =
            RunChordProgram({"transpose", dir.File("song.cho"), "--to", pszTo, "-o", dir.File("moved.cho")});
        // Stops here on failure, since moved.cho would be absent or still hold the previous key's
        // song.
        ASSERT_EQ(run.nStatus, 0) << run.strErr;
        // The unmoved song is the baseline: if it fails too, the transposing is not to blame.
        for (const char* pszSong : {"song.cho", "moved.cho"})
        {
            // Running inside the scratch directory keeps out.ps and err.txt there. Clearing the
            // two variables and moving HOME keeps a user's own chordii settings from changing the
            // result.
            const std::string strCommand = "cd '" + dir.GetPath() + "' && env -u CHORDIIRC -u CHORDRC HOME='" +
                                           dir.GetPath() + "' '" + strChordii + "' -o out.ps " + pszSong +
                                           " 2> err.txt";
            EXPECT_EQ(std::system(strCommand.c_str()), 0) << pszSong;
            EXPECT_EQ(ReadAll(dir.File("err.txt")), "") << pszSong;
            EXPECT_FALSE(ReadAll(dir.File("out.ps")).empty()) << pszSong;
        }
    }
}

// A song in Bb: with the capo at 3 it is played as G C D Em, all open shapes; F#m at 1
// and B at 6 are barres, as are F, Bb and every shape of the flat keys.
const char kSmallSong[] = "{key: Bb}\n[Bb]la [Eb]la [F]la [Gm]la [Bb]la\n";

// A shape is the song's chord lowered by the capo's fret: Bb at 3 is played as G. Each chord
// counts once, in order of first appearance, so the second Bb adds nothing. More open shapes rank
// first and ties go to the lower capo, which puts 5 before 6 and orders the last four 0, 2, 4, 7.
TEST(VelantroChordCapo, RanksThePositionsByOpenShapes)
{
    const CScratchDir dir;
    dir.Write("song.cho", kSmallSong);
    const CProgramRun run = RunChordProgram({"capo", dir.File("song.cho")});
    EXPECT_EQ(run.nStatus, 0) << run.strErr;
    EXPECT_EQ(Lines(run.strOut), (std::vector<std::string>{
                                     "capo 3: G C D Em (4 open)",
                                     "capo 1: A D E F#m (3 open)",
                                     "capo 5: F Bb C Dm (2 open)",
                                     "capo 6: E A B C#m (2 open)",
                                     "capo 0: Bb Eb F Gm (0 open)",
                                     "capo 2: Ab Db Eb Fm (0 open)",
                                     "capo 4: F# B C# D#m (0 open)",
                                     "capo 7: Eb Ab Bb Cm (0 open)",
                                 }));
}

TEST(VelantroChordCapo, JsonListsTheSameRanking)
{
    const CProgramRun run = RunChordProgram({"capo", "-", "--json"}, {}, kSmallSong);
    // Must hold before parsing, because parse throws on text that is not JSON.
    ASSERT_EQ(run.nStatus, 0) << run.strErr;
    const nlohmann::json list = nlohmann::json::parse(run.strOut);
    ASSERT_TRUE(list.is_array());
    // One entry for each capo position from 0 to 7.
    ASSERT_EQ(list.size(), 8u);
    std::vector<int> capos;
    for (const nlohmann::json& position : list)
    {
        // The exact size makes an added field fail the test as well as a missing one.
        ASSERT_EQ(position.size(), 3u) << position;
        // at() throws when a key is missing, whereas operator[] on a const object requires the key
        // to exist, so these checks come before the plain lookups below.
        ASSERT_TRUE(position.at("capo").is_number_integer());
        ASSERT_TRUE(position.at("chords").is_array());
        ASSERT_TRUE(position.at("open").is_number_integer());
        capos.push_back(position["capo"].get<int>());
    }
    EXPECT_EQ(capos, (std::vector<int>{3, 1, 5, 6, 0, 2, 4, 7}));
    EXPECT_EQ(list[0]["chords"], nlohmann::json({"G", "C", "D", "Em"}));
    EXPECT_EQ(list[0]["open"], 4);
}

} // namespace
