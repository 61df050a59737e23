// SPDX-License-Identifier: MIT
#include "strum.h"

#include "dialog_pitch_state.h"
#include "message_recorder.h"
#include "string_voice.h"

#include <gtest/gtest.h>

#include <chrono>
#include <ostream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace
{

using namespace std::chrono_literals;

class CStrumTest : public ::testing::Test, protected CDialogPitchState
{
protected:
    // The strum as the dialog sees it: "lit <mask>" for each redraw, "pause <n>" for each
    // sleep, until n gaps after the first string (to a tenth of a gap). A string lit
    // before its voice was started reads "unplayed". The dummy driver keeps no clock, so
    // the gaps count from the first string's write.
    std::vector<std::string> Strum()
    {
        std::vector<std::string> events;
        const auto drawLit = [&](unsigned nMask)
        {
            std::string strEvent = "lit " + std::to_string(nMask);
            for (int nSlot = 0; nSlot < 6; ++nSlot)
                if (nMask == 1u << nSlot && !(GetVoice(nSlot)->GetHeader()->dwFlags & WHDR_PREPARED))
                    strEvent += " unplayed";
            events.push_back(strEvent);
        };
        const StrumClock::time_point first = StrumClock::now();
        const auto waitUntil = [&](StrumClock::time_point deadline)
        {
            const auto nTenths = std::chrono::round<std::chrono::milliseconds>(deadline - first) * 10 / kStrumGap;
            events.push_back("pause " + std::to_string(nTenths / 10) + (nTenths % 10 ? "." + std::to_string(nTenths % 10) : ""));
            // A slow draw of the next string does not move the deadline after it.
            std::this_thread::sleep_for(std::chrono::milliseconds(15));
        };
        StrumChord(*this, drawLit, waitUntil);
        return events;
    }

    CMessageRecorder m_messages;
};

TEST_F(CStrumTest, AllSixStringsFromTheLowestToTheHighest)
{
    Select(L"E;E;0;0,2,2,1,0,0");
    // Halfway through the first gap the strum looks at the output's clock.
    EXPECT_EQ(Strum(), (std::vector<std::string>{"lit 32", "pause 0.5", "pause 1", "lit 16", "pause 2", "lit 8",
                                                 "pause 3", "lit 4", "pause 4", "lit 2", "pause 5", "lit 1",
                                                 "pause 6", "lit 0"}));
}

TEST_F(CStrumTest, MutedStringsAreSkippedWithoutAPause)
{
    Select(L"D;D;0;-1,0,0,2,3,-1");
    EXPECT_EQ(Strum(), (std::vector<std::string>{"lit 16", "pause 0.5", "pause 1", "lit 8", "pause 2", "lit 4",
                                                 "pause 3", "lit 2", "pause 4", "lit 0"}));
}

TEST_F(CStrumTest, WithoutVoicesOnlyTheFinalRedraw)
{
    EXPECT_EQ(Strum(), (std::vector<std::string>{"lit 0"}));
    // Voices kept from an earlier chord but silent in this one do not play either.
    Select(L"E;E;0;0,0,0,0,0,0");
    Select(L"X;X;0;-1,-1,-1,-1,-1,-1");
    EXPECT_EQ(Strum(), (std::vector<std::string>{"lit 0"}));
    for (int nSlot = 0; nSlot < 6; ++nSlot)
        EXPECT_FALSE(PlayString(nSlot)) << "slot " << nSlot;
}

TEST_F(CStrumTest, PlayStringStartsTheVoiceOfASoundingSlot)
{
    Select(L"C;C;1;-1,3,2,0,1,0");
    EXPECT_FALSE(PlayString(5));
    for (int nSlot = 0; nSlot < 5; ++nSlot)
    {
        EXPECT_TRUE(PlayString(nSlot)) << "slot " << nSlot;
        EXPECT_TRUE(GetVoice(nSlot)->GetHeader()->dwFlags & WHDR_PREPARED) << "slot " << nSlot;
    }
}

TEST_F(CStrumTest, DestroyVoicesClearsEverySlotAndCanRunTwice)
{
    Select(L"C;C;1;-1,3,2,0,1,0");
    DestroyVoices();
    for (int nSlot = 0; nSlot < 6; ++nSlot)
    {
        EXPECT_EQ(GetVoice(nSlot), nullptr) << "slot " << nSlot;
        EXPECT_FALSE(PlayString(nSlot)) << "slot " << nSlot;
    }
    DestroyVoices();
    EXPECT_EQ(Strum(), (std::vector<std::string>{"lit 0"}));
}

TEST_F(CStrumTest, TakenStepByStepEachStepTellsWhenTheNextIsDue)
{
    Select(L"D;D;0;-1,0,0,2,3,-1");
    CStrum strum(*this);
    std::vector<unsigned> lit;
    const auto drawLit = [&](unsigned nMask) { lit.push_back(nMask); };
    const StrumClock::time_point before = StrumClock::now();
    const auto look = strum.Step(drawLit);
    ASSERT_TRUE(look.has_value());
    // Halfway through the first gap; the dummy driver keeps no clock, so the first
    // string's write is its start.
    EXPECT_GE(*look, before + kStrumGap / 2);
    EXPECT_LE(*look, StrumClock::now() + kStrumGap / 2);
    std::vector<StrumClock::duration> afterLook;
    while (const auto due = strum.Step(drawLit))
        afterLook.push_back(*due - *look);
    EXPECT_EQ(afterLook, (std::vector<StrumClock::duration>{kStrumGap / 2, kStrumGap * 3 / 2, kStrumGap * 5 / 2,
                                                            kStrumGap * 7 / 2}));
    EXPECT_EQ(lit, (std::vector<unsigned>{16, 8, 4, 2, 0}));
    // Ended: nothing more is drawn.
    EXPECT_FALSE(strum.Step(drawLit).has_value());
    EXPECT_EQ(lit.size(), 5u);
}

TEST_F(CStrumTest, VoicesGoneMidStrumLeaveTheRestSilentAndTheEndUnlit)
{
    Select(L"E;E;0;0,2,2,1,0,0");
    CStrum strum(*this);
    std::vector<unsigned> lit;
    const auto drawLit = [&](unsigned nMask) { lit.push_back(nMask); };
    ASSERT_TRUE(strum.Step(drawLit).has_value());
    DestroyVoices();
    while (strum.Step(drawLit))
    {
    }
    EXPECT_EQ(lit.back(), 0u);
    EXPECT_EQ(lit.size(), 7u);
}

// Which strings a strum starts, in its order, and when after the first.
struct SScheduleCase
{
    const char* pTitle;
    unsigned nMask;
    std::chrono::milliseconds gap;
    std::vector<std::pair<int, long>> steps; // slot, offset in ms
};

void PrintTo(const SScheduleCase& c, std::ostream* pStream)
{
    *pStream << c.pTitle;
}

class StrumScheduleTest : public ::testing::TestWithParam<SScheduleCase>
{
};

TEST_P(StrumScheduleTest, LowestStringFirstAGapApart)
{
    std::vector<std::pair<int, long>> steps;
    for (const CStrumStep& step : StrumSchedule(GetParam().nMask, GetParam().gap))
        steps.emplace_back(step.nSlot, static_cast<long>(step.offset.count()));
    EXPECT_EQ(steps, GetParam().steps);
}

INSTANTIATE_TEST_SUITE_P(
    Masks, StrumScheduleTest,
    ::testing::Values(
        SScheduleCase{"AllSix", 0x3F, kStrumGap, {{5, 0}, {4, 100}, {3, 200}, {2, 300}, {1, 400}, {0, 500}}},
        SScheduleCase{"MutedStringsTakeNoTime", 0x1E, kStrumGap, {{4, 0}, {3, 100}, {2, 200}, {1, 300}}},
        SScheduleCase{"OneString", 0x01, 250ms, {{0, 0}}},
        SScheduleCase{"NoGap", 0x21, 0ms, {{5, 0}, {0, 0}}},
        SScheduleCase{"NoString", 0x00, kStrumGap, {}},
        SScheduleCase{"BitsAboveTheSixStringsAreNoStrings", 0xC0, kStrumGap, {}}),
    [](const ::testing::TestParamInfo<SScheduleCase>& info) { return std::string(info.param.pTitle); });

} // namespace
