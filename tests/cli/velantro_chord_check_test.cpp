// SPDX-License-Identifier: MIT
// velantro-chord check BOOK, run as a user runs it, on a table of books: each line that
// the loader reads otherwise than it looks is reported with its number.
#include "chord_program.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace
{

struct SCheckCase
{
    const char* m_pName;
    std::string m_strBook;
    // The reports after "BOOK:", in line order; none for a clean book.
    std::vector<std::string> m_reports;
};

// 20 roots of one chord each, spelled A, A#, Ab, B, ... and then a line under the first.
std::string TwentyRootsAndOneMore()
{
    std::string strBook;
    int nRoots = 0;
    for (const char chLetter : std::string("ABCDEFG"))
        for (const char* pAccidental : {"", "#", "b"})
            if (++nRoots <= 20)
                strBook += std::string(1, chLetter) + pAccidental + ";" + chLetter + pAccidental + "q;0;-1,-1,-1,-1,-1,0\n";
    return strBook + "A;Aq;0;-1,0,2,2,2,0\n";
}

std::string TooManyUnderOneRoot()
{
    std::string strBook;
    for (int i = 1; i <= 2001; ++i)
        strBook += "E;Ex" + std::to_string(i) + ";0;0,2,2,1,0,0\n";
    return strBook;
}

// A zero byte in a comment of the first 4096-byte read: the loader drops the rest of
// that read, and the line in progress, the comment, runs on into the next read's first
// line.
constexpr int kFillerLines = 500;
std::string ZeroInTheFirstRead()
{
    std::string strBook = "C;C;0;-1,3,2,0,1,0\n# note";
    strBook += '\0';
    strBook += "\n";
    for (int i = 0; i < kFillerLines; ++i)
        strBook += "#\n";
    return strBook.substr(0, 4096) + "E;E;0;0,2,2,1,0,0\n";
}

// The line ends that the zero byte drops with the rest of its read.
long LineEndsAfterTheZero()
{
    const std::string strRead = ZeroInTheFirstRead().substr(0, 4096);
    return std::count(strRead.begin() + static_cast<std::ptrdiff_t>(strRead.find('\0')), strRead.end(), '\n');
}

class VelantroChordCheck : public testing::TestWithParam<SCheckCase>
{
};

TEST_P(VelantroChordCheck, ReportsEachLineReadOtherwiseThanItLooks)
{
    const CScratchDir dir;
    dir.Write("book.txt", GetParam().m_strBook);
    const CProgramRun run = RunChordProgram({"check", dir.File("book.txt")});
    std::vector<std::string> reports;
    for (const std::string& strLine : Lines(run.strOut))
    {
        ASSERT_EQ(strLine.rfind(dir.File("book.txt") + ":", 0), 0u) << strLine;
        reports.push_back(strLine.substr(dir.File("book.txt").size() + 1));
    }
    EXPECT_EQ(reports, GetParam().m_reports);
    EXPECT_EQ(run.nStatus, GetParam().m_reports.empty() ? 0 : 1) << run.strErr;
    // A summary of the findings on standard error, or nothing for a clean book.
    EXPECT_EQ(Lines(run.strErr).size(), GetParam().m_reports.empty() ? 0u : 1u) << run.strErr;
}

INSTANTIATE_TEST_SUITE_P(
    Books, VelantroChordCheck,
    testing::Values(
        SCheckCase{"Clean", "# a book\nC;C;0;-1,3,2,0,1,0\r\n\r\nC;C (3fr);3;-1,1,3,3,3,1\nE;E;0;0,2,2,1,0,0\n", {}},
        SCheckCase{"EmptyLineEndsTheBook",
                   "C;C;0;-1,3,2,0,1,0\n\nE;E;0;0,2,2,1,0,0\n# more\n",
                   {"2: an empty line ends the book: the loader reads none of the 2 lines after it"}},
        SCheckCase{"LastLineWithoutLineFeed", "C;C;0;-1,3,2,0,1,0\nE;E;0;0,2,2,1,0,0",
                   {"2: the last line has no line feed after it: the loader drops it"}},
        SCheckCase{"XReadsOpen", "D;D;0;x,x,0,2,3,2\n",
                   {"1: string 6: x reads as an open string (0); -1 mutes a string",
                    "1: string 5: x reads as an open string (0); -1 mutes a string",
                    "1: wrong notes for D: string 6 sounds 2 semitones above the root, no tone of the chord",
                    "1: wrong notes for D: the lowest note is not the root"}},
        SCheckCase{"FretThatIsNoNumber", "C;C;0;-1,3,2,o,1,0\n", {"1: string 3: fret \"o\" reads as 0"}},
        SCheckCase{"PositionThatIsNoNumber", "C;C;III;-1,3,2,0,1,0\n", {"1: position \"III\" reads as 0"}},
        SCheckCase{"MoreThanSixFrets", "C;C;0;-1,3,2,0,1,0,3\n", {"1: 7 frets: the loader reads the first six"}},
        SCheckCase{"FewerThanSixFrets", "F;Fq;1;1,3,3\n",
                   {"1: only 3 frets: the last lands on the high E string, and the strings before it read 0 (open)"}},
        SCheckCase{"MissingSemicolon", "E;E;0,2,2,1,0,0\n",
                   {"1: holds 2 semicolons of three: the loader reads the missing fields as empty and 0"}},
        SCheckCase{"RowBeyondTheDiagram", "C;C;0;-1,3,2,0,1,8\n",
                   {"1: string 1 is stopped on row 8, below the diagram's 5 rows"}},
        SCheckCase{"DuplicateName", "C;C;0;-1,3,2,0,1,0\nC;C;0;-1,3,5,5,5,3\n",
                   {"2: the same name as line 1: the chord list shows the two alike"}},
        SCheckCase{"WrongNotes", "C;Cm;0;-1,3,2,0,1,0\n",
                   {"1: wrong notes for Cm: string 4 sounds 4 semitones above the root, no tone of the chord",
                    "1: wrong notes for Cm: string 1 sounds 4 semitones above the root, no tone of the chord",
                    "1: wrong notes for Cm: the b3 does not sound"}},
        SCheckCase{"SkippedLines", " C;C;0;-1,3,2,0,1,0\nA\nE;E;0;0,2,2,1,0,0\n",
                   {"1: starts with a blank: the loader skips it", "2: a line of one character: the loader skips it"}},
        SCheckCase{"PastTwentyRoots", TwentyRootsAndOneMore(),
                   {"21: refused: the loader holds 20 roots and reads no line after the one that brought the last"}},
        SCheckCase{"PastTwoThousandChords", TooManyUnderOneRoot(),
                   {"2001: refused: root E holds 2000 chords, as many as the loader keeps"}},
        SCheckCase{"ZeroByteCutsARead", ZeroInTheFirstRead(),
                   {"2: a zero byte ends the text of its 4096-byte read: the loader drops the rest of that read, " +
                    std::to_string(LineEndsAfterTheZero()) + " line ends with it"}}),
    [](const testing::TestParamInfo<SCheckCase>& info) { return std::string(info.param.m_pName); });

} // namespace
