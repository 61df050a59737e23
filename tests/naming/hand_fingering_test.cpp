// SPDX-License-Identifier: MIT
#include "hand_fingering.h"

#include "chord.h"
#include "chord_book_line.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

namespace
{

using theory::SBarre;
using theory::SHandFingering;

// Frets and fingers written as a songbook writes them, from the low string: "x32010", "x32010".
std::vector<int> Digits(const char* pText)
{
    std::vector<int> values;
    for (const char* p = pText; *p; ++p)
        values.push_back(*p == 'x' ? -1 : *p - '0');
    return values;
}

std::vector<int> Fingers(const char* pText)
{
    std::vector<int> values = Digits(pText);
    for (int& n : values)
        n = n < 0 ? 0 : n;
    return values;
}

struct SKnownFingering
{
    const char* m_pName;
    const char* m_pFrets;
    const char* m_pFingers; // x or 0 for a string no finger holds
    std::vector<SBarre> m_barres;
};

class KnownFingering : public testing::TestWithParam<SKnownFingering>
{
};

TEST_P(KnownFingering, IsTheOneSongbooksPrint)
{
    const SKnownFingering& c = GetParam();
    SHandFingering fingering;
    std::wstring strWhy;
    ASSERT_TRUE(theory::FingerShape(Digits(c.m_pFrets), fingering, strWhy)) << std::string(strWhy.begin(), strWhy.end());
    EXPECT_EQ(fingering.m_fingers, Fingers(c.m_pFingers)) << c.m_pFrets;
    EXPECT_EQ(fingering.m_barres, c.m_barres) << c.m_pFrets;
}

// Open chords, E- and A-shape barres, ring barres and jazz shells. Strings count from the
// lowest, 0; a barre is {fret, first string, last string, finger}.
INSTANTIATE_TEST_SUITE_P(
    Table, KnownFingering,
    testing::Values(SKnownFingering{"C", "x32010", "x32010", {}},
                    SKnownFingering{"A", "x02220", "x01230", {}},
                    SKnownFingering{"Am", "x02210", "x02310", {}},
                    SKnownFingering{"D", "xx0232", "xx0132", {}},
                    SKnownFingering{"Dm", "xx0231", "xx0231", {}},
                    SKnownFingering{"E", "022100", "023100", {}},
                    SKnownFingering{"E7", "020100", "020100", {}},
                    SKnownFingering{"Cmaj7", "x32000", "x32000", {}},
                    SKnownFingering{"G", "320003", "210003", {}},
                    SKnownFingering{"B7", "x21202", "x21304", {}},
                    SKnownFingering{"Fmaj7", "xx3210", "xx3210", {}},
                    SKnownFingering{"SmallF", "xx3211", "xx3211", {{1, 4, 5, 1}}},
                    SKnownFingering{"F", "133211", "134211", {{1, 0, 5, 1}}},
                    SKnownFingering{"Fm", "133111", "134111", {{1, 0, 5, 1}}},
                    SKnownFingering{"F7", "131211", "131211", {{1, 0, 5, 1}}},
                    SKnownFingering{"Fm7", "131111", "131111", {{1, 0, 5, 1}}},
                    SKnownFingering{"Bm", "x24432", "x13421", {{2, 1, 5, 1}}},
                    SKnownFingering{"Bb7", "x13131", "x13141", {{1, 1, 5, 1}}},
                    SKnownFingering{"Bbmaj7", "x13231", "x13241", {{1, 1, 5, 1}}},
                    SKnownFingering{"CAShape", "x35553", "x13331", {{3, 1, 5, 1}, {5, 2, 4, 3}}},
                    SKnownFingering{"C9", "x32333", "x21333", {{3, 3, 5, 3}}},
                    SKnownFingering{"Cmaj7Shell", "x3x45x", "x1x23x", {}},
                    SKnownFingering{"C7Shell", "x3x35x", "x1x24x", {}},
                    SKnownFingering{"G7Shell", "3x34xx", "1x23xx", {}},
                    SKnownFingering{"Gm7Shell", "3x33xx", "1x23xx", {}}),
    [](const testing::TestParamInfo<SKnownFingering>& info) { return std::string(info.param.m_pName); });

TEST(HandFingering, WorksForAnyStringCount)
{
    SHandFingering fingering;
    std::wstring strWhy;
    // The ukulele's C and F, a seven-string barre.
    ASSERT_TRUE(theory::FingerShape(Digits("0003"), fingering, strWhy));
    EXPECT_EQ(fingering.m_fingers, (std::vector<int>{0, 0, 0, 3}));
    ASSERT_TRUE(theory::FingerShape(Digits("2010"), fingering, strWhy));
    EXPECT_EQ(fingering.m_fingers, (std::vector<int>{2, 0, 1, 0}));
    ASSERT_TRUE(theory::FingerShape(Digits("1133211"), fingering, strWhy));
    EXPECT_EQ(fingering.m_barres, (std::vector<SBarre>{{1, 0, 6, 1}}));
    ASSERT_TRUE(theory::FingerShape(Digits("xxxx"), fingering, strWhy));
    EXPECT_EQ(fingering.m_fingers, (std::vector<int>{0, 0, 0, 0}));
    EXPECT_TRUE(fingering.m_barres.empty());
}

TEST(HandFingering, RefusesWhatNoHandHolds)
{
    // Five fingers' worth of frets with no barre possible, and reaches of six frets.
    for (const char* pFrets : {"x3x458", "1x3x6x", "123450", "x1234x5"})
    {
        SHandFingering fingering;
        std::wstring strWhy;
        EXPECT_FALSE(theory::FingerShape(Digits(pFrets), fingering, strWhy)) << pFrets;
        EXPECT_FALSE(strWhy.empty()) << pFrets;
    }
}

struct SGivenFingers
{
    const char* m_pName;
    const char* m_pFrets;
    const char* m_pFingers;
    bool m_bFits;
};

class GivenFingers : public testing::TestWithParam<SGivenFingers>
{
};

TEST_P(GivenFingers, FitTheShapeOrSayWhy)
{
    const SGivenFingers& c = GetParam();
    SHandFingering fingering;
    std::wstring strWhy;
    EXPECT_EQ(theory::CheckFingering(Digits(c.m_pFrets), Fingers(c.m_pFingers), fingering, strWhy), c.m_bFits);
    EXPECT_EQ(strWhy.empty(), c.m_bFits);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, GivenFingers,
    testing::Values(SGivenFingers{"TheUsualF", "133211", "134211", true},
                    // Another hand's choice that a hand can make is kept.
                    SGivenFingers{"AWithTheIndexAcross", "x02220", "x01110", true},
                    SGivenFingers{"FingerOnAnOpenString", "x32010", "x32110", false},
                    SGivenFingers{"StoppedStringWithoutFinger", "x32010", "x30010", false},
                    SGivenFingers{"OneFingerTwoFrets", "x32010", "x22010", false},
                    SGivenFingers{"FingersOutOfFretOrder", "x32010", "x12030", false},
                    SGivenFingers{"BarreOverAnOpenString", "x32010", "x31010", false},
                    SGivenFingers{"RingBarreWithNoRoomBelow", "x24432", "x13321", false},
                    SGivenFingers{"TooFewFingers", "x32010", "x320", false}),
    [](const testing::TestParamInfo<SGivenFingers>& info) { return std::string(info.param.m_pName); });

TEST(HandFingering, EveryVoicingOfTheShippedBookHasOne)
{
    std::wifstream file(VELANTRO_CHORD_BOOK);
    ASSERT_TRUE(file.is_open());
    int nVoicings = 0;
    for (std::wstring strLine; std::getline(file, strLine);)
    {
        if (strLine.empty() || strLine[0] == L'#')
            continue;
        const CChord chord(strLine);
        std::vector<int> frets;
        for (int nSlot = CChord::kStringCount - 1; nSlot >= 0; --nSlot)
            frets.push_back(NeckFret(chord.GetFret(nSlot), chord.GetPosition()));
        SHandFingering fingering;
        std::wstring strWhy;
        EXPECT_TRUE(theory::FingerShape(frets, fingering, strWhy))
            << std::string(strLine.begin(), strLine.end()) << ": " << std::string(strWhy.begin(), strWhy.end());
        ++nVoicings;
    }
    EXPECT_GT(nVoicings, 0);
}

} // namespace
