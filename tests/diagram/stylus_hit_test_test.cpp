// SPDX-License-Identifier: MIT
#include "stylus_hit_test.h"

#include "diagram_geometry.h"

#include <gtest/gtest.h>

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
const StrokeCase kCases[] = {
    {"from the left of slot 4 to its right", 30, 50, 100, 0x10},
    {"across all six, rightwards", 10, 100, 100, 0x3F},
    {"across all six, leftwards", 100, 10, 100, 0x3F},
    {"ending exactly on a string crosses nothing", 30, 39, 100, 0x00},
    {"leaving a string rightwards crosses it", 39, 45, 100, 0x10},
    {"leaving a string leftwards crosses it", 39, 38, 130, 0x10},
    {"staying on a string crosses nothing", 39, 39, 130, 0x00},
    {"from one string onto the next crosses the first only", 39, 53, 100, 0x10},
    {"left of every string", 20, 24, 100, 0x00},
    {"right of every string", 96, 230, 100, 0x00},
    {"from slot 5 exactly to the far right", 25, 200, 100, 0x3F},
    {"on the top edge of the band", 10, 100, 70, 0x00},
    {"on the bottom edge of the band", 10, 100, 170, 0x00},
    {"just inside the top of the band", 10, 100, 71, 0x3F},
    {"just inside the bottom of the band", 10, 100, 169, 0x3F},
    {"above the band", 10, 100, 20, 0x00},
    {"below the band", 10, 100, 300, 0x00},
    {"no move", 60, 60, 100, 0x00},
    {"high strings only", 60, 96, 100, 0x07},
    {"negative coordinates", -1000, 60, 100, 0x38},
    {"extreme coordinates", INT32_MIN, INT32_MAX, 100, 0x3F},
};

class StylusCrossingsTest : public ::testing::TestWithParam<StrokeCase>
{
};

TEST_P(StylusCrossingsTest, MaskOfStringsCrossed)
{
    const StrokeCase& c = GetParam();
    EXPECT_EQ(StylusCrossings(kLeft, kTop, c.nLastX, c.x, c.y), c.nMask) << c.pszWhat;
}

INSTANTIATE_TEST_SUITE_P(Table, StylusCrossingsTest, ::testing::ValuesIn(kCases));

// The band and the strings follow the origin they are given.
TEST(StylusCrossings, FollowsTheOrigin)
{
    EXPECT_EQ(StylusCrossings(125, 150, 130, 150, 200), 0x10u);
    EXPECT_EQ(StylusCrossings(125, 150, 130, 150, 100), 0x00u);
}

} // namespace
