// SPDX-License-Identifier: MIT
#include "stylus_hit_test.h"

#include "diagram_geometry.h"

#include <gtest/gtest.h>

#include <cctype>
#include <ostream>
#include <string>

namespace
{

constexpr int kLeft = kDiagramLeft;
constexpr int kTop = kDiagramTop;

struct StrokeCase
{
    const char* pszWhat;
    int nLastX;
    int x;
    int y;
    unsigned nMask;
};

// Strings at x 25 (slot 5), 39, 53, 67, 81, 95 (slot 0); the band is 70 < y < 170.
constexpr int kNut = FretLineY(0);
constexpr int kLastFret = FretLineY(CChord::kFretRowCount);
const StrokeCase kCases[] = {
    {"from the left of slot 4 to its right", 30, 50, 100, 0x10},
    {"across all six, rightwards", 10, 100, 100, 0x3F},
    {"across all six, leftwards", 100, 10, 100, 0x3F},
    {"ending exactly on a string crosses nothing", 30, StringX(4), 100, 0x00},
    {"leaving a string rightwards crosses it", StringX(4), 45, 100, 0x10},
    {"leaving a string leftwards crosses it", StringX(4), StringX(4) - 1, 130, 0x10},
    {"staying on a string crosses nothing", StringX(4), StringX(4), 130, 0x00},
    {"from one string onto the next crosses the first only", StringX(4), StringX(3), 100, 0x10},
    {"left of every string", 20, StringX(5) - 1, 100, 0x00},
    {"right of every string", StringX(0) + 1, 230, 100, 0x00},
    {"from slot 5 exactly to the far right", StringX(5), 200, 100, 0x3F},
    {"on the top edge of the band", 10, 100, kNut, 0x00},
    {"on the bottom edge of the band", 10, 100, kLastFret, 0x00},
    {"just inside the top of the band", 10, 100, kNut + 1, 0x3F},
    {"just inside the bottom of the band", 10, 100, kLastFret - 1, 0x3F},
    {"above the band", 10, 100, 20, 0x00},
    {"below the band", 10, 100, 300, 0x00},
    {"no move", 60, 60, 100, 0x00},
    {"high strings only", 60, StringX(0) + 1, 100, 0x07},
    {"negative coordinates", -1000, 60, 100, 0x38},
    {"extreme coordinates", INT32_MIN, INT32_MAX, 100, 0x3F},
};

void PrintTo(const StrokeCase& c, std::ostream* pStream)
{
    *pStream << c.pszWhat << ": x " << c.nLastX << " to " << c.x << " at y " << c.y;
}

// The case's description as a test name: words joined by underscores.
std::string NameOf(const testing::TestParamInfo<StrokeCase>& info)
{
    std::string strName;
    for (const char* p = info.param.pszWhat; *p; ++p)
    {
        if (std::isalnum(static_cast<unsigned char>(*p)))
            strName += *p;
        else if (!strName.empty() && strName.back() != '_')
            strName += '_';
    }
    return strName;
}

class StylusCrossingsTest : public ::testing::TestWithParam<StrokeCase>
{
};

TEST_P(StylusCrossingsTest, MaskOfStringsCrossed)
{
    const StrokeCase& c = GetParam();
    EXPECT_EQ(StylusCrossings(kLeft, kTop, c.nLastX, c.x, c.y), c.nMask) << c.pszWhat;
}

INSTANTIATE_TEST_SUITE_P(Table, StylusCrossingsTest, ::testing::ValuesIn(kCases), NameOf);

// The band and the strings follow the origin they are given.
TEST(StylusCrossings, FollowsTheOrigin)
{
    EXPECT_EQ(StylusCrossings(125, 150, 130, 150, 200), 0x10u);
    EXPECT_EQ(StylusCrossings(125, 150, 130, 150, 100), 0x00u);
}

// Left-handed, each string lies at its mirror place: every right-handed stroke crosses the
// mirrored strings, as a mask of the mirrored slots.
TEST(StylusCrossings, LeftHandedFollowsTheMirroredStrings)
{
    const auto mirrorMask = [](unsigned nMask) {
        unsigned nMirrored = 0;
        for (int nSlot = 0; nSlot < CChord::kStringCount; ++nSlot)
            if (nMask & (1u << nSlot))
                nMirrored |= 1u << (CChord::kStringCount - 1 - nSlot);
        return nMirrored;
    };
    for (const StrokeCase& c : kCases)
        EXPECT_EQ(StylusCrossings(kLeft, kTop, c.nLastX, c.x, c.y, true), mirrorMask(c.nMask)) << c.pszWhat;
}

} // namespace
