// SPDX-License-Identifier: MIT
// velantro-chord's command-line conventions and its outputs' faults, from the real
// program: exit status and the first line of standard error for a table of command
// lines; standard input and output as "-"; each way an output could destroy a file or
// report a false success, with a fixture of its own.
#include "chord_program.h"

#include "velantro_version.h"

#include <gtest/gtest.h>

#include <sndfile.h>

#include <filesystem>
#include <fstream>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <thread>
#include <unistd.h>

namespace
{

namespace fs = std::filesystem;

struct CLineCase
{
    const char* pszWhat;
    std::vector<std::string> args; // "{dir}" stands for the scratch directory
    int nStatus;
    std::string strFirstError; // the start of standard error's first line; empty for none
};

void PrintTo(const CLineCase& lineCase, std::ostream* pOut)
{
    *pOut << lineCase.pszWhat;
}

const CLineCase kLines[] = {
    {"version", {"--version"}, 0, ""},
    {"a listing", {"list"}, 0, ""},
    {"no command", {}, 2,
     "velantro-chord: no command given (instruments, list, show, render, sheet, strum, play, name, chordpro, transpose, "
     "capo, check); see --help"},
    {"a mistyped command", {"lst"}, 2, "velantro-chord: unknown command \"lst\" (did you mean \"list\"?); see --help"},
    {"an unknown command", {"frobnicate"}, 2, "velantro-chord: unknown command \"frobnicate\"; see --help"},
    {"a mistyped inner command", {"chordpro", "exprt"}, 2,
     "velantro-chord: chordpro: unknown command \"exprt\" (did you mean \"export\"?); see chordpro --help"},
    {"no inner command", {"chordpro"}, 2,
     "velantro-chord: chordpro: no command given (export, import); see chordpro --help"},
    {"a mistyped option", {"show", "C", "--voicng", "2"}, 2,
     "velantro-chord: show: unknown option \"--voicng\" (did you mean \"--voicing\"?); see show --help"},
    {"a mistyped global option", {"--libary", "x", "list"}, 2,
     "velantro-chord: list: unknown option \"--libary\" (did you mean \"--library\"?); see list --help"},
    {"an unknown option", {"show", "C", "--bogus"}, 2, "velantro-chord: show: unknown option \"--bogus\"; see show --help"},
    {"an argument too many", {"show", "C", "D"}, 2, "velantro-chord: show: unexpected argument \"D\"; see show --help"},
    {"no chord name", {"show"}, 2, "velantro-chord: show needs NAME; see show --help"},
    {"no output", {"strum", "C"}, 2, "velantro-chord: strum needs --output; see strum --help"},
    {"voicing 0", {"show", "C", "--voicing", "0"}, 2, "velantro-chord: --voicing must be 1 or more, not \"0\""},
    {"a voicing of words", {"show", "C", "--voicing", "two"}, 2, "velantro-chord: --voicing must be 1 or more, not \"two\""},
    {"a position of words", {"name", "x32010", "--position", "three"}, 2,
     "velantro-chord: --position must be a whole number, not \"three\""},
    {"a scale too large", {"render", "C", "-o", "{dir}/c.png", "--scale", "11"}, 2,
     "velantro-chord: --scale must be from 1 to 10, not \"11\""},
    {"a gap below 0", {"strum", "C", "-o", "{dir}/c.wav", "--gap", "-5"}, 2,
     "velantro-chord: --gap must be from 0 to 10000 milliseconds, not \"-5\""},
    {"string 7", {"render", "C", "-o", "{dir}/c.png", "--highlight", "7"}, 2,
     "velantro-chord: --highlight must list strings 1 (high E) to 6 (low E), such as 6,5, or be all or none, not \"7\""},
    {"string 5 of a ukulele", {"--instrument", "ukulele", "render", "C", "-o", "{dir}/c.png", "--highlight", "4,5"}, 2,
     "velantro-chord: --highlight must list strings 1 to 4 of the ukulele, such as 4,3, or be all or none, not \"4,5\""},
    {"string 7 in Drop D", {"sheet", "C", "-o", "{dir}/c.png", "--tuning", "drop-d", "--highlight", "7"}, 2,
     "velantro-chord: --highlight must list strings 1 (high E) to 6 (low D), such as 6,5, or be all or none, not \"7\""},
    {"unknown voicings", {"chordpro", "export", "C", "--voicings", "some"}, 2,
     "velantro-chord: --voicings must be first or all, not \"some\""},
    {"an unknown format", {"strum", "C", "-o", "-", "--format", "mp3"}, 2,
     "velantro-chord: --format must be wav, flac or ogg, not \"mp3\""},
    {"a picture as JPEG", {"render", "C", "-o", "{dir}/c.jpg"}, 2,
     "velantro-chord: --output: \"{dir}/c.jpg\" is not a .png, .svg or .pdf file"},
    {"two pictures in one file", {"render", "C", "E", "-o", "{dir}/c.png"}, 2,
     "velantro-chord: --output takes the picture of one chord; for 2 use --output-dir"},
    {"a picture with nowhere to go", {"render", "C"}, 2, "velantro-chord: --output or --output-dir is required"},
    {"a directory that is none", {"render", "C", "--output-dir", "{dir}/none"}, 1,
     "velantro-chord: --output-dir: \"{dir}/none\" is not a directory"},
    {"a sheet of nothing", {"sheet", "-o", "{dir}/s.pdf"}, 2, "velantro-chord: NAME or --song is required"},
    {"a sheet as JPEG", {"sheet", "C", "-o", "{dir}/s.jpg"}, 2,
     "velantro-chord: --output: \"{dir}/s.jpg\" is not a .png, .svg or .pdf file"},
    {"a sound as MP3", {"strum", "C", "-o", "{dir}/c.mp3"}, 2,
     "velantro-chord: --output: \"{dir}/c.mp3\" is not a .wav, .flac or .ogg file"},
    {"a format against the name", {"strum", "C", "-o", "{dir}/c.wav", "--format", "flac"}, 2,
     "velantro-chord: --format flac does not match the name \"{dir}/c.wav\""},
    {"ChordPro as a picture", {"chordpro", "export", "C", "-o", "{dir}/c.png"}, 2,
     "velantro-chord: --output: \"{dir}/c.png\" is not a .cho, .chopro, .chordpro, .crd, .pro or .txt file"},
    {"a book not named .txt", {"chordpro", "import", "{dir}/song.cho", "-o", "{dir}/book.cho"}, 2,
     "velantro-chord: --output: \"{dir}/book.cho\" is not a .txt file"},
    {"export of nothing", {"chordpro", "export"}, 2,
     "velantro-chord: chordpro export: give chord names, or --all for the whole book"},
    {"an unknown chord", {"show", "Cxyz"}, 1, "velantro-chord: unknown chord \"Cxyz\""},
    {"a voicing too many", {"show", "C", "--voicing", "4"}, 1, "velantro-chord: "},
    {"a missing book", {"--library", "{dir}/missing.txt", "list"}, 1,
     "velantro-chord: cannot read chord book \"{dir}/missing.txt\": "},
    {"a full device", {"strum", "C", "-o", "/dev/full"}, 1,
     "velantro-chord: cannot write \"/dev/full\": No space left on device"},
    {"a missing directory", {"strum", "C", "-o", "{dir}/no-such-dir/c.wav"}, 1,
     "velantro-chord: cannot write \"{dir}/no-such-dir/c.wav\": No such file or directory"},
    {"a directory", {"strum", "C", "-o", "{dir}/folder.wav"}, 1,
     "velantro-chord: cannot write \"{dir}/folder.wav\": Is a directory"},
    {"the book as the export", {"chordpro", "export", "--all", "-o", "{dir}/velantro.txt"}, 1,
     "velantro-chord: \"{dir}/velantro.txt\" is the file \"{dir}/velantro.txt\" that was read; it is left as it was"},
    {"the song as the book", {"chordpro", "import", "{dir}/song.txt", "-o", "{dir}/song.txt"}, 1,
     "velantro-chord: \"{dir}/song.txt\" is the file \"{dir}/song.txt\" that was read; it is left as it was"},
    {"the book through a link", {"chordpro", "export", "--all", "-o", "{dir}/link.txt"}, 1,
     "velantro-chord: \"{dir}/link.txt\" is the file \"{dir}/velantro.txt\" that was read; it is left as it was"},
};

std::string Expand(const std::string& strText, const std::string& strDir)
{
    std::string strOut = strText;
    for (std::size_t nAt; (nAt = strOut.find("{dir}")) != std::string::npos;)
        strOut.replace(nAt, 5, strDir);
    return strOut;
}

constexpr char kSong[] = "{title: Song}\n{define: Am base-fret 1 frets x 0 2 2 1 0}\n";

class ConventionsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_dir.Write("velantro.txt", kTestBook);
        m_dir.Write("song.cho", kSong);
        m_dir.Write("song.txt", kSong);
        fs::create_directory(m_dir.File("folder.wav"));
        fs::create_symlink("velantro.txt", m_dir.File("link.txt"));
    }

    CProgramRun Run(std::vector<std::string> args, const std::string& strInput = std::string()) const
    {
        args.insert(args.begin(), {"--library", m_dir.File("velantro.txt")});
        return RunChordProgram(args, {{"LC_ALL", "C.UTF-8"}}, strInput);
    }

    CScratchDir m_dir;
};

class CommandLineTest : public ConventionsTest, public ::testing::WithParamInterface<CLineCase>
{
};

TEST_P(CommandLineTest, ExitStatusAndFirstErrorLine)
{
    const CLineCase& lineCase = GetParam();
    std::vector<std::string> args;
    for (const std::string& strArg : lineCase.args)
        args.push_back(Expand(strArg, m_dir.GetPath()));
    // The global option after the others would make them a different line.
    const CProgramRun run = args.empty() || args.front().rfind("--", 0) != 0 || args.front() == "--version"
                                ? Run(args)
                                : RunChordProgram(args, {{"LC_ALL", "C.UTF-8"}});
    EXPECT_EQ(run.nStatus, lineCase.nStatus) << run.strErr;
    const std::string strFirst = run.strErr.substr(0, run.strErr.find('\n'));
    const std::string strExpected = Expand(lineCase.strFirstError, m_dir.GetPath());
    if (strExpected.empty())
        EXPECT_EQ(run.strErr, "");
    else
        EXPECT_EQ(strFirst.substr(0, strExpected.size()), strExpected) << strFirst;
    // A failure writes nothing: the scratch files are as they were.
    EXPECT_EQ(m_dir.List(), (std::vector<std::string>{"folder.wav", "link.txt", "song.cho", "song.txt", "velantro.txt"}));
    EXPECT_EQ(ReadAll(m_dir.File("velantro.txt")), kTestBook);
    EXPECT_EQ(ReadAll(m_dir.File("song.txt")), kSong);
}

INSTANTIATE_TEST_SUITE_P(Lines, CommandLineTest, ::testing::ValuesIn(kLines),
                         [](const ::testing::TestParamInfo<CLineCase>& info)
                         {
                             std::string strName;
                             for (const char c : std::string(info.param.pszWhat))
                                 strName += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                             return strName;
                         });

TEST_F(ConventionsTest, VersionIsTheBuildsOwn)
{
    EXPECT_EQ(Run({"--version"}).strOut, std::string("velantro-chord ") + VELANTRO_VERSION + "\n");
}

TEST_F(ConventionsTest, ImportIsQuietWhenEveryDirectiveIsTaken)
{
    const CProgramRun run = Run({"chordpro", "import", m_dir.File("song.cho"), "-o", m_dir.File("book.txt")});
    EXPECT_EQ(run.nStatus, 0);
    EXPECT_EQ(run.strErr, "");
    EXPECT_EQ(run.strOut, "");
    EXPECT_NE(ReadAll(m_dir.File("book.txt")).find("A;Am;0;-1,0,2,2,1,0\n"), std::string::npos);
}

TEST_F(ConventionsTest, DashIsStandardInputAndOutput)
{
    const CProgramRun imported = Run({"chordpro", "import", "-"}, kSong);
    EXPECT_EQ(imported.nStatus, 0) << imported.strErr;
    EXPECT_NE(imported.strOut.find("A;Am;0;-1,0,2,2,1,0\n"), std::string::npos) << imported.strOut;

    const CProgramRun refused = Run({"chordpro", "import", "-", "-o", "-"}, "{define: Zz base-fret 1 frets 0 0 0 0 0 0}\n");
    EXPECT_EQ(refused.nStatus, 1);
    EXPECT_EQ(refused.strErr.rfind("standard input:1: ", 0), 0u) << refused.strErr;

    const CProgramRun listed = RunChordProgram({"--library", "-", "list"}, {}, kTestBook);
    EXPECT_EQ(listed.nStatus, 0) << listed.strErr;
    EXPECT_EQ(listed.strOut, "C\nC#\nEb\nE\n");

    const CProgramRun exported = Run({"chordpro", "export", "E", "-o", "-"});
    EXPECT_EQ(exported.strOut, "{define: E base-fret 1 frets 0 2 2 1 0 0}\n");

    // The same bytes on standard output as in a file.
    const CProgramRun file = Run({"strum", "E", "-o", m_dir.File("e.flac")});
    ASSERT_EQ(file.nStatus, 0) << file.strErr;
    const CProgramRun piped = Run({"strum", "E", "-o", "-", "--format", "flac"});
    EXPECT_EQ(piped.nStatus, 0) << piped.strErr;
    EXPECT_EQ(piped.strOut, ReadAll(m_dir.File("e.flac")));
}

// Samples as the file gives them back, 8-bit values in the top byte of a short.
std::vector<short> ReadSamples(const std::string& strPath, int nFormat)
{
    SF_INFO info{};
    SNDFILE* pFile = sf_open(strPath.c_str(), SFM_READ, &info);
    if (!pFile)
    {
        ADD_FAILURE() << strPath << ": " << sf_strerror(nullptr);
        return {};
    }
    EXPECT_EQ(info.format, nFormat) << strPath;
    EXPECT_EQ(info.samplerate, 11025);
    EXPECT_EQ(info.channels, 1);
    std::vector<short> samples(static_cast<std::size_t>(info.frames));
    EXPECT_EQ(sf_read_short(pFile, samples.data(), info.frames), info.frames);
    sf_close(pFile);
    return samples;
}

TEST_F(ConventionsTest, StrumWritesTheFormatOfItsExtension)
{
    for (const char* pszFile : {"c.wav", "c.flac", "c.ogg", "C.FLAC"})
        ASSERT_EQ(Run({"strum", "C", "-o", m_dir.File(pszFile)}).nStatus, 0) << pszFile;
    const std::vector<short> wave = ReadSamples(m_dir.File("c.wav"), SF_FORMAT_WAV | SF_FORMAT_PCM_U8);
    ASSERT_FALSE(wave.empty());
    // FLAC is lossless: the very samples of the WAV.
    EXPECT_EQ(ReadSamples(m_dir.File("c.flac"), SF_FORMAT_FLAC | SF_FORMAT_PCM_S8), wave);
    EXPECT_EQ(ReadAll(m_dir.File("C.FLAC")), ReadAll(m_dir.File("c.flac")));
    // Vorbis is not, but keeps the length.
    EXPECT_EQ(ReadSamples(m_dir.File("c.ogg"), SF_FORMAT_OGG | SF_FORMAT_VORBIS).size(), wave.size());
}

TEST_F(ConventionsTest, AnExistingOutputKeepsItsMode)
{
    m_dir.Write("private.wav", "old");
    ASSERT_EQ(::chmod(m_dir.File("private.wav").c_str(), 0600), 0);
    ASSERT_EQ(Run({"strum", "C", "-o", m_dir.File("private.wav")}).nStatus, 0);
    struct stat info{};
    ASSERT_EQ(::stat(m_dir.File("private.wav").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0600u);
    EXPECT_NE(ReadAll(m_dir.File("private.wav")), "old");
}

TEST_F(ConventionsTest, AnOutputNameOf255BytesIsWritten)
{
    const std::string strName = std::string(251, 'a') + ".wav";
    const CProgramRun run = Run({"strum", "C", "-o", m_dir.File(strName)});
    EXPECT_EQ(run.nStatus, 0) << run.strErr;
    EXPECT_EQ(m_dir.List(),
              (std::vector<std::string>{strName, "folder.wav", "link.txt", "song.cho", "song.txt", "velantro.txt"}));
}

TEST_F(ConventionsTest, ALinkedOutputReplacesItsTarget)
{
    m_dir.Write("target.cho", "old");
    fs::create_symlink("target.cho", m_dir.File("songs.cho"));
    ASSERT_EQ(Run({"chordpro", "export", "E", "-o", m_dir.File("songs.cho")}).nStatus, 0);
    EXPECT_TRUE(fs::is_symlink(m_dir.File("songs.cho")));
    EXPECT_EQ(ReadAll(m_dir.File("target.cho")), "{define: E base-fret 1 frets 0 2 2 1 0 0}\n");
}

TEST_F(ConventionsTest, APipeIsWrittenThroughAndStaysAPipe)
{
    const std::string strPipe = m_dir.File("pipe");
    ASSERT_EQ(::mkfifo(strPipe.c_str(), 0600), 0);
    std::string strRead;
    std::thread reader([&] { strRead = ReadAll(strPipe); });
    const CProgramRun run = Run({"chordpro", "export", "E", "-o", strPipe});
    reader.join();
    EXPECT_EQ(run.nStatus, 0) << run.strErr;
    EXPECT_EQ(strRead, "{define: E base-fret 1 frets 0 2 2 1 0 0}\n");
    EXPECT_TRUE(fs::is_fifo(strPipe));
}

TEST_F(ConventionsTest, ADeviceNodeIsWrittenThroughAndStaysADevice)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "making a device node needs root";
    // A private null device: strum used to rename a WAV file over it.
    const std::string strNode = m_dir.File("null");
    ASSERT_EQ(::mknod(strNode.c_str(), S_IFCHR | 0666, makedev(1, 3)), 0);
    const CProgramRun run = Run({"strum", "E", "-o", strNode});
    EXPECT_EQ(run.nStatus, 0) << run.strErr;
    EXPECT_TRUE(fs::is_character_file(strNode));
}

TEST_F(ConventionsTest, AFullDiskIsAFailureThatLeavesTheOldFile)
{
    const std::string strDisk = m_dir.File("disk");
    fs::create_directory(strDisk);
    if (::geteuid() != 0 || ::mount("tmpfs", strDisk.c_str(), "tmpfs", 0, "size=16k") != 0)
        GTEST_SKIP() << "mounting a small tmpfs needs root";
    const std::string strOld = "a good old sound";
    std::ofstream(strDisk + "/c.wav") << strOld;
    // What is left is less than the strum's file.
    std::ofstream(strDisk + "/filler") << std::string(12 * 1024, 'x');
    const CProgramRun run = Run({"strum", "C", "-o", strDisk + "/c.wav"});
    const std::string strAfter = ReadAll(strDisk + "/c.wav");
    const std::size_t nEntries = static_cast<std::size_t>(
        std::distance(fs::directory_iterator(strDisk), fs::directory_iterator()));
    ::umount(strDisk.c_str());
    EXPECT_EQ(run.nStatus, 1);
    EXPECT_NE(run.strErr.find("No space left on device"), std::string::npos) << run.strErr;
    EXPECT_TRUE(strAfter == strOld) << "the old file was replaced by " << strAfter.size() << " bytes";
    EXPECT_EQ(nEntries, 2u) << "a temporary file was left";
}

} // namespace
