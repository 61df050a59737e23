// SPDX-License-Identifier: MIT
#include "chord.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <ostream>
#include <string>

namespace
{

struct SParseCase
{
    const char* pTitle;
    const wchar_t* pLine;
    const wchar_t* pRoot;
    const wchar_t* pName;
    const wchar_t* pLabel;
    std::int32_t nPosition;
    std::array<std::int32_t, 6> frets; // slots 5 down to 0, as the line lists them
};

const SParseCase kParseCases[] = {
    {"BaseFretLabel", L"G;G (3fr);3;1,3,3,2,1,1", L"G", L"G (3fr)", L"3fr", 3, {1, 3, 3, 2, 1, 1}},
    {"CarriageReturnAtTheEnd", L"Am;Am;0;-1,0,2,2,1,0\r", L"Am", L"Am", L"", 0, {-1, 0, 2, 2, 1, 0}},
    {"SpacesAfterTheSeparators", L"A; A; 0; -1, 0, 2, 2, 2, 0", L"A", L" A", L"", 0, {-1, 0, 2, 2, 2, 0}},
    {"LettersReadAsZero", L"D;D;0;x,x,0,2,3,2", L"D", L"D", L"", 0, {0, 0, 0, 2, 3, 2}},
    {"NoPositionField", L"E;E;1,2,3,4,5,6", L"E", L"E", L"", 0, {1, 2, 3, 4, 5, 6}},
    {"ThreeFretsOnly", L"F;F;1;1,3,3", L"F", L"F", L"", 1, {1, 3, 0, 0, 0, 3}},
    {"FretsOnly", L"1,2,3,4,5,6", L"", L"", L"", 0, {1, 2, 3, 4, 5, 6}},
    {"ClosingParenthesisOnly", L"B;B);0;0,0,0,0,0,0", L"B", L"B)", L"B", 0, {0, 0, 0, 0, 0, 0}},
    {"OpeningParenthesisOnly", L"Bb;Bb (5;5;0,0,0,0,0,0", L"Bb", L"Bb (5", L"", 5, {0, 0, 0, 0, 0, 0}},
    // A sixth comma does not disturb slot 0: the sixth token is "5,9".
    {"SixthComma", L"C;C;0;0,1,2,3,4,5,9", L"C", L"C", L"", 0, {0, 1, 2, 3, 4, 5}},
    // A closing parenthesis before the opening one: no label.
    {"ParenthesesReversed", L"C;C)x(;0;0,0,0,0,0,0", L"C", L"C)x(", L"", 0, {0, 0, 0, 0, 0, 0}},
    // Out-of-range integers saturate to 32 bits.
    {"OutOfRangeIntegersSaturate", L"C;C;99999999999;-99999999999,99999999999,+7,-0,2147483648,-2147483649", L"C", L"C", L"",
     2147483647, {-2147483647 - 1, 2147483647, 7, 0, 2147483647, -2147483647 - 1}},
    {"DigitsAmongOtherCharacters", L"C;C;\t 12abc;  -3x,,-,+,7-1,2", L"C", L"C", L"", 12, {-3, 0, 0, 0, 7, 2}},
    {"EmptyLine", L"", L"", L"", L"", 0, {0, 0, 0, 0, 0, 0}},
};

void PrintTo(const SParseCase& c, std::ostream* pStream)
{
    const std::wstring strLine = c.pLine;
    *pStream << '"' << std::string(strLine.begin(), strLine.end()) << '"';
}

class ChordParseTest : public testing::TestWithParam<SParseCase>
{
};

TEST_P(ChordParseTest, SplitsLineIntoFields)
{
    const SParseCase& c = GetParam();
    const CChord chord(c.pLine);
    EXPECT_EQ(chord.GetRoot(), c.pRoot);
    EXPECT_EQ(chord.GetName(), c.pName);
    EXPECT_EQ(chord.GetLabel(), c.pLabel);
    EXPECT_EQ(chord.GetPosition(), c.nPosition);
    for (int i = 0; i < CChord::kStringCount; ++i)
        EXPECT_EQ(chord.GetFret(CChord::kStringCount - 1 - i), c.frets[static_cast<std::size_t>(i)])
            << "slot " << CChord::kStringCount - 1 - i;
}

INSTANTIATE_TEST_SUITE_P(Lines, ChordParseTest, testing::ValuesIn(kParseCases),
                         [](const testing::TestParamInfo<SParseCase>& info) { return std::string(info.param.pTitle); });

} // namespace
