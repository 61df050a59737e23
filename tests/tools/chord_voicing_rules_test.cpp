// SPDX-License-Identifier: MIT
#include "chord_voicing_rules.h"

#include <gtest/gtest.h>

namespace
{

CNeckShape Shape(const char* pszShape)
{
    CNeckShape shape{};
    EXPECT_TRUE(theory::ParseNeckShape(pszShape, shape)) << pszShape;
    return shape;
}

TEST(VoicingRules, TellSamePitchesAndOctaveRepeats)
{
    const theory::SInstrument& guitar = theory::StandardGuitar();
    EXPECT_TRUE(SamePitches(Shape("x35xxx"), Shape("x3x0xx"), guitar));       // G on the D string or open
    EXPECT_FALSE(SamePitches(Shape("x355xx"), Shape("x35xxx"), guitar));      // the octave adds a pitch
    EXPECT_TRUE(SamePitches(Shape("x32010"), Shape("x32010"), guitar));
    EXPECT_TRUE(IsOctaveRepeat(Shape("(12)(14)(14)(13)(12)(12)"), Shape("022100")));
    EXPECT_FALSE(IsOctaveRepeat(Shape("022100"), Shape("(12)(14)(14)(13)(12)(12)")));
    EXPECT_FALSE(IsOctaveRepeat(Shape("x(14)(14)(13)(12)(12)"), Shape("022100"))); // not the same strings
    EXPECT_EQ(ShapePosition(Shape("x32010")), 0);
    EXPECT_EQ(ShapePosition(Shape("133211")), 0);
    EXPECT_EQ(ShapePosition(Shape("x35553")), 3);
    EXPECT_EQ(ShapePosition(Shape("x7x(10)00")), 0);
}

} // namespace
