// SPDX-License-Identifier: MIT
#include "chord_library.h"

#include "chord.h"
#include "message_recorder.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <system_error>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>
#include <vector>

namespace
{

// ASCII text as wide text.
std::wstring Widen(const std::string& strText)
{
    return std::wstring(strText.begin(), strText.end());
}

std::string ChordLine(const std::string& strRoot, const std::string& strName)
{
    return strRoot + ";" + strName + ";0;-1,0,2,2,1,0\n";
}

// The library shows nothing itself: every test records the message boxes to see none.
class LibraryTest : public testing::Test
{
protected:
    void SetUp() override
    {
        char pattern[] = "/tmp/velantro-library-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        m_strDirectory = pattern;
    }

    void TearDown() override
    {
        std::remove(FilePath().c_str());
        rmdir(m_strDirectory.c_str());
    }

    std::string FilePath() const { return m_strDirectory + "/velantro.txt"; }

    // Loads the bytes as the chord book; how that went is in m_load.
    std::unique_ptr<CChordLibrary> Load(const std::string& strBytes)
    {
        std::ofstream(FilePath(), std::ios::binary) << strBytes;
        return LoadFile(FilePath());
    }

    std::unique_ptr<CChordLibrary> LoadFile(const std::filesystem::path& path)
    {
        auto pLibrary = std::make_unique<CChordLibrary>();
        m_load = pLibrary->Load(path);
        EXPECT_EQ(m_load.path, path);
        return pLibrary;
    }

    // "root:name,name|root:name" in library order.
    static std::wstring Describe(const CChordLibrary& library)
    {
        std::wstring strOut;
        for (int r = 0; r < library.GetRootCount(); ++r)
        {
            const std::wstring strRoot = library.GetRootName(r);
            strOut += (r ? L"|" : L"") + strRoot + L":";
            for (int i = 0; i < library.GetChordCount(strRoot); ++i)
                strOut += (i ? L"," : L"") + library.GetChordName(strRoot, i);
        }
        return strOut;
    }

    static void ExpectEmpty(const CChordLibrary& library)
    {
        EXPECT_EQ(library.GetRootCount(), 0);
        EXPECT_EQ(library.GetRootName(0), L"");
        EXPECT_EQ(library.GetChordCount(L""), -1);
        EXPECT_EQ(library.GetChordName(L"", 0), L"");
        EXPECT_EQ(library.GetChord(L"", 0), nullptr);
    }

    CMessageRecorder m_messages;
    std::string m_strDirectory;
    CChordBookLoad m_load;
};

// The no-argument constructor reads velantro.txt beside the running executable.
class BesideExecutableTest : public LibraryTest
{
protected:
    void SetUp() override
    {
        LibraryTest::SetUp();
        m_strBeside = CChordLibrary::GetDefaultPath();
        std::remove(m_strBeside.c_str());
    }

    void TearDown() override
    {
        std::remove(m_strBeside.c_str());
        LibraryTest::TearDown();
    }

    std::string m_strBeside;
};

TEST_F(BesideExecutableTest, LoadsFileBesideExecutable)
{
    std::ofstream(m_strBeside, std::ios::binary)
        << "# Open chords\r\n"
           "G;G;0;3,2,0,0,0,3\r\n"
           "\r\n"
           "C;C;0;-1,3,2,0,1,0\r\n"
           "G;G (3fr);3;1,3,3,2,1,1\r\n";
    const auto pLibrary = LoadFile(CChordLibrary::GetDefaultPath());
    EXPECT_TRUE(m_messages.Texts().empty());
    EXPECT_EQ(m_load.eResult, EChordBookLoad::Read);
    EXPECT_EQ(m_load.strReason, L"");
    EXPECT_EQ(m_load.nRefused, 0);
    EXPECT_EQ(Describe(*pLibrary), L"G:G,G (3fr)|C:C");

    const CChord* pChord = pLibrary->GetChord(L"G", 1);
    ASSERT_NE(pChord, nullptr);
    EXPECT_EQ(pChord->GetRoot(), L"G");
    EXPECT_EQ(pChord->GetLabel(), L"3fr");
    EXPECT_EQ(pChord->GetPosition(), 3);
    EXPECT_EQ(pChord->GetFret(5), 1);
    EXPECT_EQ(pChord->GetFret(0), 1);
    EXPECT_EQ(pLibrary->GetChord(L"C", 0)->GetFret(5), -1);
}

TEST_F(BesideExecutableTest, MissingFileTellsTheCauseAndLeavesLibraryEmpty)
{
    const auto pLibrary = LoadFile(CChordLibrary::GetDefaultPath());
    EXPECT_EQ(m_load.eResult, EChordBookLoad::NotOpened);
    EXPECT_EQ(m_load.strReason, Widen(std::generic_category().message(ENOENT)));
    EXPECT_EQ(m_load.path, m_strBeside);
    EXPECT_TRUE(m_messages.Texts().empty());
    ExpectEmpty(*pLibrary);
}

// Only a regular file is read; anything else is refused at once, without blocking.
struct SNotAFileCase
{
    const char* pTitle;
    std::function<bool(const std::string& strPath)> make;
    std::string strCause;
};

void PrintTo(const SNotAFileCase& c, std::ostream* pStream)
{
    *pStream << c.pTitle;
}

class NotAFileTest : public LibraryTest, public testing::WithParamInterface<SNotAFileCase>
{
protected:
    void TearDown() override
    {
        rmdir(FilePath().c_str());
        LibraryTest::TearDown();
    }
};

TEST_P(NotAFileTest, IsAnOpenFailureThatSaysWhatWasFound)
{
    ASSERT_TRUE(GetParam().make(FilePath()));
    const auto pLibrary = LoadFile(FilePath());
    EXPECT_EQ(m_load.eResult, EChordBookLoad::NotOpened);
    EXPECT_EQ(m_load.strReason, Widen(GetParam().strCause));
    EXPECT_TRUE(m_messages.Texts().empty());
    ExpectEmpty(*pLibrary);
}

INSTANTIATE_TEST_SUITE_P(
    Paths, NotAFileTest,
    testing::Values(
        SNotAFileCase{"Directory", [](const std::string& strPath) { return mkdir(strPath.c_str(), 0700) == 0; },
                      std::generic_category().message(EISDIR)},
        // With no writer, a plain open of a named pipe waits for ever.
        SNotAFileCase{"NamedPipe", [](const std::string& strPath) { return mkfifo(strPath.c_str(), 0600) == 0; },
                      "not a regular file but a named pipe"},
        // Endless: read whole, it would spin or grow for ever.
        SNotAFileCase{"LinkToDevZero",
                      [](const std::string& strPath) { return symlink("/dev/zero", strPath.c_str()) == 0; },
                      "not a regular file but a character device"},
        SNotAFileCase{"LinkToDevUrandom",
                      [](const std::string& strPath) { return symlink("/dev/urandom", strPath.c_str()) == 0; },
                      "not a regular file but a character device"}),
    [](const testing::TestParamInfo<SNotAFileCase>& info) { return std::string(info.param.pTitle); });

// The file is opened by the path's own bytes, whatever their encoding.
TEST_F(LibraryTest, PathThatIsNotUtf8OpensByItsBytes)
{
    const std::string strDirectory = m_strDirectory + "/\xE9t\xE9";
    ASSERT_EQ(mkdir(strDirectory.c_str(), 0700), 0);
    const std::filesystem::path path = CChordLibrary::GetLibraryPath(strDirectory + "/velantro");
    EXPECT_EQ(path.native(), strDirectory + "/velantro.txt");
    std::ofstream(path, std::ios::binary) << ChordLine("A", "A1");
    const auto pLibrary = LoadFile(path);
    const std::string strPath = path.native();
    std::remove(strPath.c_str());
    rmdir(strDirectory.c_str());
    EXPECT_EQ(Describe(*pLibrary), L"A:A1");
    EXPECT_TRUE(m_messages.Texts().empty());
}

TEST(LibraryPath, IsDirectoryOfExecutablePlusFileName)
{
    EXPECT_EQ(CChordLibrary::GetLibraryPath("/opt/velantro/bin/velantro").native(), "/opt/velantro/bin/velantro.txt");
    EXPECT_EQ(CChordLibrary::GetLibraryPath("\\Windows\\Velantro.exe").native(), "\\Windows\\velantro.txt");
    EXPECT_EQ(CChordLibrary::GetLibraryPath("/a\\b/c").native(), "/a\\b/velantro.txt");
    EXPECT_EQ(CChordLibrary::GetLibraryPath("velantro").native(), "velantro.txt");
}

struct SLineCase
{
    const char* pTitle;
    std::string strBytes;
    std::wstring strExpected;
};

void PrintTo(const SLineCase& c, std::ostream* pStream)
{
    *pStream << c.pTitle;
}

class LineRulesTest : public LibraryTest, public testing::WithParamInterface<SLineCase>
{
};

TEST_P(LineRulesTest, FilesAcceptedLines)
{
    const auto pLibrary = Load(GetParam().strBytes);
    EXPECT_EQ(Describe(*pLibrary), GetParam().strExpected);
    EXPECT_TRUE(m_messages.Texts().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Files, LineRulesTest,
    testing::Values(
        SLineCase{"CrLfBlankLineIsSkipped", "A;A1;0;0\r\n\r\nA;A2;0;0\r\n", L"A:A1,A2"},
        SLineCase{"LfEmptyLineEndsReading", "A;A1;0;0\n\nA;A2;0;0\n", L"A:A1"},
        SLineCase{"LastLineWithoutLineFeedIsIgnored", "A;A1;0;0\nA;A2;0;0", L"A:A1"},
        SLineCase{"EmptyFile", "", L""},
        SLineCase{"CommentAndBlankLinesSkippedTabParsed",
                  "#A;A1;0;0\n A;A2;0;0\n\tA;A3;0;0\nA;A4;0;0\n", L"\tA:A3|A:A4"},
        SLineCase{"OneCharacterLinesSkipped", "x\n;\n\r\nA;A1;0;0\n", L"A:A1"},
        SLineCase{"LineWithoutSemicolonFiledUnderEmptyRoot", "ab\n", L":"},
        SLineCase{"RootsAreCaseSensitiveAndUntrimmed", "Am;1;0;0\nam;2;0;0\nAm ;3;0;0\nAm;4;0;0\n",
                  L"Am:1,4|am:2|Am :3"},
        SLineCase{"FirstAppearanceOrderWithAlternatingRoots", "C;C1;0;0\nG;G1;0;0\nC;C2;0;0\nD;D1;0;0\nG;G2;0;0\n",
                  L"C:C1,C2|G:G1,G2|D:D1"},
        SLineCase{"LegacyWindows1252Bytes", "F\xE9;F\xE9 \x96 \x80;0;0\n", L"F\u00E9:F\u00E9 \u2013 \u20AC"},
        SLineCase{"Utf8Text", "F\xE2\x99\xAF;F\xE2\x99\xAF m;0;0\n", L"F\u266F:F\u266F m"},
        SLineCase{"Utf8ByteOrderMarkDropped", "\xEF\xBB\xBF" "C;C;0;0\nC;C7;0;0\n", L"C:C,C7"},
        SLineCase{"Utf8ByteOrderMarkOnlyAtTheStart", "C;C;0;0\n\xEF\xBB\xBF" "C;C7;0;0\n", L"C:C|\uFEFFC:C7"},
        SLineCase{"Utf16LittleEndian",
                  std::string("\xFF\xFE" "C\0;\0C\0\x6F\x26;\0" "0\0\r\0\n\0\r\0\n\0" "G\0;\0\x34\xD8\x1E\xDD;\0\n\0", 34),
                  L"C:C\u266F|G:\U0001D11E"},
        SLineCase{"Utf16BigEndian",
                  std::string("\xFE\xFF" "\0C\0;\0C\x26\x6F\0;\0" "0\0\r\0\n\0\r\0\n" "\0G\0;\xD8\x34\xDD\x1E\0;\0\n", 34),
                  L"C:C\u266F|G:\U0001D11E"},
        SLineCase{"Utf16UnpairedSurrogatesReplaced",
                  std::string("\xFF\xFE" "C\0;\0\x00\xDC\x34\xD8" "x\0;\0\n\0", 16), L"C:\uFFFD\uFFFDx"}),
    [](const testing::TestParamInfo<SLineCase>& info) { return std::string(info.param.pTitle); });

TEST_F(LibraryTest, TwentyRootLimitRefusesEveryLaterLine)
{
    std::string strBytes;
    for (int r = 0; r < CChordLibrary::MAX_ROOTS; ++r)
        strBytes += ChordLine("R" + std::to_string(r), "first");
    strBytes += ChordLine("R20", "new root");
    strBytes += ChordLine("R0", "held root");
    strBytes += ChordLine("R21", "another");
    const auto pLibrary = Load(strBytes);

    EXPECT_EQ(m_load.nRefused, 3);
    EXPECT_EQ(m_load.nFirstRefusedLine, 21u);
    EXPECT_EQ(m_load.strFirstRefused, L"R20;new root;0;-1,0,2,2,1,0");
    EXPECT_EQ(m_load.strRefusal, L"20 roots are held already");
    EXPECT_TRUE(m_messages.Texts().empty());
    EXPECT_EQ(pLibrary->GetRootCount(), CChordLibrary::MAX_ROOTS);
    EXPECT_EQ(pLibrary->GetRootName(CChordLibrary::MAX_ROOTS - 1), L"R19");
    EXPECT_EQ(pLibrary->GetRootName(CChordLibrary::MAX_ROOTS), L"");
    EXPECT_EQ(pLibrary->GetRootName(-1), L"");
    EXPECT_EQ(pLibrary->FindRoot(L"R20"), -1);
    EXPECT_EQ(pLibrary->GetChordCount(L"R0"), 1);
}

TEST_F(LibraryTest, ChordLimitPerRootRefusesSurplusAndKeepsReading)
{
    std::string strBytes;
    for (int i = 0; i <= CChordLibrary::MAX_CHORDS_PER_ROOT; ++i)
        strBytes += ChordLine("A", std::to_string(i));
    strBytes += ChordLine("B", "B1");
    const auto pLibrary = Load(strBytes);

    EXPECT_EQ(m_load.nRefused, 1);
    EXPECT_EQ(m_load.nFirstRefusedLine, 2001u);
    EXPECT_EQ(m_load.strFirstRefused, L"A;2000;0;-1,0,2,2,1,0");
    EXPECT_EQ(m_load.strRefusal, L"its root holds 2000 chords already");
    EXPECT_EQ(pLibrary->GetChordCount(L"A"), CChordLibrary::MAX_CHORDS_PER_ROOT);
    EXPECT_EQ(pLibrary->GetChordName(L"A", CChordLibrary::MAX_CHORDS_PER_ROOT - 1), L"1999");
    EXPECT_EQ(pLibrary->GetChordName(L"B", 0), L"B1");
}

// Thousands of refused lines are counted; the first one is kept.
TEST_F(LibraryTest, RefusalFloodIsCountedAndReadingGoesOn)
{
    for (const int nRefused : {2, 2500})
    {
        std::string strBytes;
        for (int i = 0; i < CChordLibrary::MAX_CHORDS_PER_ROOT + nRefused; ++i)
            strBytes += ChordLine("A", std::to_string(i));
        strBytes += ChordLine("B", "B1");
        const auto pLibrary = Load(strBytes);
        EXPECT_EQ(m_load.nRefused, nRefused);
        EXPECT_EQ(m_load.nFirstRefusedLine, 2001u);
        EXPECT_TRUE(m_messages.Texts().empty());
        EXPECT_EQ(pLibrary->GetChordCount(L"A"), CChordLibrary::MAX_CHORDS_PER_ROOT);
        EXPECT_EQ(pLibrary->GetChordName(L"B", 0), L"B1");
    }
}

// A file that is not empty but files no chord tells why.
struct SNoChordCase
{
    const char* pTitle;
    std::string strBytes;
    std::string strWhy;
};

void PrintTo(const SNoChordCase& c, std::ostream* pStream)
{
    *pStream << c.pTitle;
}

class NoChordLinesTest : public LibraryTest, public testing::WithParamInterface<SNoChordCase>
{
};

TEST_P(NoChordLinesTest, SaysWhy)
{
    const auto pLibrary = Load(GetParam().strBytes);
    ExpectEmpty(*pLibrary);
    EXPECT_EQ(m_load.eResult, EChordBookLoad::NoChordLines);
    EXPECT_EQ(m_load.strReason, Widen(GetParam().strWhy));
    EXPECT_TRUE(m_messages.Texts().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Files, NoChordLinesTest,
    testing::Values(
        SNoChordCase{"OnlyLineWithoutLineFeed", "A;A1;0;0", "no line feed found"},
        SNoChordCase{"CarriageReturnsOnly", "A;A1;0;0\rA;A2;0;0\r", "no line feed found, only carriage returns"},
        SNoChordCase{"LeadingLineFeed", "\nA;A1;0;0\n", "an empty line ends the reading before any chord line"},
        SNoChordCase{"CommentsThenUnendedLine", "# book\nA;A1;0;0", "the last line has no line feed after it"},
        SNoChordCase{"OnlyCommentsAndBlankLines", "# book\r\n\r\n x\r\n", "only comments and blank lines"},
        SNoChordCase{"ByteOrderMarkOnly", "\xEF\xBB\xBF", "no line feed found"},
        SNoChordCase{"Utf16WithoutLineFeed", std::string("\xFF\xFE" "A\0;\0\r\0", 8),
                     "read as UTF-16, no line feed found, only carriage returns"},
        // UTF-16 without its mark: every read ends at its first zero byte.
        SNoChordCase{"Utf16WithoutByteOrderMark", std::string("A\0;\0\n\0", 6),
                     "no line feed found, zero bytes cut the text"}),
    [](const testing::TestParamInfo<SNoChordCase>& info) { return std::string(info.param.pTitle); });

// How a load went, as a whole: what became of it, why, the refused lines and where the
// reading stopped. Lines are counted from 1, comments and blank lines among them.
struct SLoadCase
{
    const char* pTitle;
    std::string strBytes;
    EChordBookLoad eResult;
    std::wstring strReason;
    long nRefused;
    std::size_t nFirstRefusedLine;
    std::wstring strFirstRefused;
    EChordBookStop eStop;
    std::size_t nStopLine;
};

void PrintTo(const SLoadCase& c, std::ostream* pStream)
{
    *pStream << c.pTitle;
}

class LoadResultTest : public LibraryTest, public testing::WithParamInterface<SLoadCase>
{
};

TEST_P(LoadResultTest, TellsHowTheLoadWent)
{
    const SLoadCase& c = GetParam();
    Load(c.strBytes);
    EXPECT_EQ(m_load.eResult, c.eResult);
    EXPECT_EQ(m_load.strReason, c.strReason);
    EXPECT_EQ(m_load.nRefused, c.nRefused);
    EXPECT_EQ(m_load.nFirstRefusedLine, c.nFirstRefusedLine);
    EXPECT_EQ(m_load.strFirstRefused, c.strFirstRefused);
    EXPECT_EQ(m_load.eStop, c.eStop);
    EXPECT_EQ(m_load.nStopLine, c.nStopLine);
    EXPECT_TRUE(m_messages.Texts().empty());
}

// Twenty roots after a comment and a blank line: the 21st root is line 23.
std::string TwentyRootsThen(const std::string& strLines)
{
    std::string strBytes = "# roots\r\n\r\n";
    for (int r = 0; r < CChordLibrary::MAX_ROOTS; ++r)
        strBytes += ChordLine("R" + std::to_string(r), "first");
    return strBytes + strLines;
}

INSTANTIATE_TEST_SUITE_P(
    Books, LoadResultTest,
    testing::Values(
        SLoadCase{"ReadToTheEnd", "A;A1;0;0\nA;A2;0;0\n", EChordBookLoad::Read, L"", 0, 0, L"",
                  EChordBookStop::EndOfText, 0},
        SLoadCase{"EmptyFile", "", EChordBookLoad::Read, L"", 0, 0, L"", EChordBookStop::EndOfText, 0},
        SLoadCase{"CrLfBlankLineDoesNotStop", "A;A1;0;0\r\n\r\nA;A2;0;0\r\n", EChordBookLoad::Read, L"", 0, 0, L"",
                  EChordBookStop::EndOfText, 0},
        SLoadCase{"EmptyLineStops", "A;A1;0;0\n# c\n\nA;A2;0;0\n", EChordBookLoad::Read, L"", 0, 0, L"",
                  EChordBookStop::EmptyLine, 3},
        SLoadCase{"UnendedLastLineIsDropped", "A;A1;0;0\nA;A2;0;0", EChordBookLoad::Read, L"", 0, 0, L"",
                  EChordBookStop::UnendedLine, 2},
        SLoadCase{"UnendedCommentIsNoLoss", "A;A1;0;0\n# end", EChordBookLoad::Read, L"", 0, 0, L"",
                  EChordBookStop::EndOfText, 0},
        SLoadCase{"LeadingLineFeed", "\nA;A1;0;0\n", EChordBookLoad::NoChordLines,
                  L"an empty line ends the reading before any chord line", 0, 0, L"", EChordBookStop::EmptyLine, 1},
        SLoadCase{"OnlyLineWithoutLineFeed", "A;A1;0;0", EChordBookLoad::NoChordLines, L"no line feed found", 0, 0,
                  L"", EChordBookStop::UnendedLine, 1},
        SLoadCase{"TwentyFirstRootAndAHeldOne", TwentyRootsThen(ChordLine("R20", "new") + " skipped\n" +
                                                                ChordLine("R0", "held")),
                  EChordBookLoad::Read, L"", 2, 23, L"R20;new;0;-1,0,2,2,1,0", EChordBookStop::EndOfText, 0},
        SLoadCase{"RefusedThenStopped", TwentyRootsThen(ChordLine("R20", "new") + "\n" + ChordLine("R21", "after")),
                  EChordBookLoad::Read, L"", 1, 23, L"R20;new;0;-1,0,2,2,1,0", EChordBookStop::EmptyLine, 24}),
    [](const testing::TestParamInfo<SLoadCase>& info) { return std::string(info.param.pTitle); });

TEST_F(LibraryTest, LookupsMissWithoutFailing)
{
    const auto pLibrary = Load(ChordLine("A", "A1") + ChordLine("A", "A2"));
    EXPECT_EQ(pLibrary->FindRoot(L"A"), 0);
    for (const wchar_t* pRoot : {L"a", L"A ", L"B", L""})
    {
        EXPECT_EQ(pLibrary->FindRoot(pRoot), -1);
        EXPECT_EQ(pLibrary->GetChordCount(pRoot), -1);
        EXPECT_EQ(pLibrary->GetChordName(pRoot, 0), L"");
        EXPECT_EQ(pLibrary->GetChord(pRoot, 0), nullptr);
    }
    for (const int nIndex : {-1, 2, CChordLibrary::MAX_CHORDS_PER_ROOT})
    {
        EXPECT_EQ(pLibrary->GetChordName(L"A", nIndex), L"");
        EXPECT_EQ(pLibrary->GetChord(L"A", nIndex), nullptr);
    }
    EXPECT_EQ(pLibrary->GetChord(L"A", 1)->GetName(), L"A2");
}

// A comment line that pads the file so that the next line starts at nOffset.
std::string PaddingTo(std::size_t nOffset)
{
    return "#" + std::string(nOffset - 2, '-') + "\n";
}

TEST_F(LibraryTest, ZeroByteDropsRestOfItsRead)
{
    // The zero byte cuts a line; the next read completes it.
    std::string strBytes = ChordLine("A", "A1") + "B;B";
    strBytes += '\0';
    strBytes += ChordLine("Z", "dropped");
    strBytes.resize(4096, 'z');
    strBytes += "1;0;0,0,0,0,0,0\n" + ChordLine("C", "C1");
    const auto pLibrary = Load(strBytes);
    EXPECT_EQ(Describe(*pLibrary), L"A:A1|B:B1|C:C1");
}

TEST_F(LibraryTest, SequenceSplitBetweenReadsComesOutWhole)
{
    const std::string strClef = "\xF0\x9D\x84\x9E"; // U+1D11E, four bytes
    for (std::size_t nFirst = 1; nFirst < strClef.size(); ++nFirst)
    {
        // nFirst bytes of the character fall into the first 4096-byte read.
        const std::string strBytes = PaddingTo(4096 - nFirst - 2) + "C;" + strClef + ";0;0\n";
        const auto pLibrary = Load(strBytes);
        EXPECT_EQ(pLibrary->GetChordName(L"C", 0), L"\U0001D11E") << nFirst << " bytes in the first read";
    }
    const auto pLibrary = Load(PaddingTo(4095 - 2) + "C;\xC3\xA9;0;0\n");
    EXPECT_EQ(pLibrary->GetChordName(L"C", 0), L"\u00E9");
    EXPECT_TRUE(m_messages.Texts().empty());
}

// ASCII text as UTF-16 LE.
std::string Utf16Le(const std::string& strText)
{
    std::string strOut;
    for (const char ch : strText)
        strOut += std::string{ch, '\0'};
    return strOut;
}

TEST_F(LibraryTest, Utf16TextSpansReads)
{
    // The two halves of a surrogate pair fall into two 4096-byte reads.
    const std::string strBytes = "\xFF\xFE" + Utf16Le("#" + std::string(2042, '-') + "\n") + Utf16Le("C;") +
                                 "\x34\xD8\x1E\xDD" + Utf16Le(";0;0\nD;D1;0;0\n");
    ASSERT_EQ(strBytes.find("\x1E\xDD"), 4096u);
    EXPECT_EQ(Describe(*Load(strBytes)), L"C:\U0001D11E|D:D1");

    // A zero character ends its read's text, as a zero byte ends 8-bit text.
    std::string strZero = "\xFF\xFE" + Utf16Le("A;A1;0;0\nB;B");
    strZero += std::string(2, '\0') + Utf16Le("Z;dropped;0;0\n");
    strZero.resize(4096, 'z');
    strZero += Utf16Le("1;0;0\n");
    EXPECT_EQ(Describe(*Load(strZero)), L"A:A1|B:B1");
    EXPECT_TRUE(m_messages.Texts().empty());
}

} // namespace
