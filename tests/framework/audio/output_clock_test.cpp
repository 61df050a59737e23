// SPDX-License-Identifier: MIT
#include "audio/output_clock.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

namespace
{

using namespace std::chrono_literals;
using Clock = COutputClock::Clock;

constexpr int kRate = 44100;
constexpr std::uint64_t kPeriod = 128; // frames per callback
const auto kPeriodTime = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(128.0 / kRate));

// Callbacks k = 0, 1, ... of kPeriod frames each, the k-th at period k plus its delay.
COutputClock Fed(const std::vector<Clock::duration>& delays, Clock::time_point origin)
{
    COutputClock clock(kRate);
    for (std::size_t k = 0; k < delays.size(); ++k)
        clock.OnCallback(origin + static_cast<int>(k) * kPeriodTime + delays[k], k * kPeriod);
    return clock;
}

TEST(OutputClockTest, SaysNothingUntilTheStreamHasSettled)
{
    const Clock::time_point origin = Clock::now();
    for (std::size_t n = 0; n < COutputClock::kSettleCallbacks; ++n)
        EXPECT_FALSE(Fed(std::vector<Clock::duration>(n), origin).GetDueTime(0)) << n << " callbacks";
    EXPECT_TRUE(Fed(std::vector<Clock::duration>(COutputClock::kSettleCallbacks), origin).GetDueTime(0));
}

TEST(OutputClockTest, FramesAreDueWhenACallbackOnTimeAsksForThem)
{
    struct Case
    {
        std::string strName;
        std::vector<Clock::duration> delays;
        Clock::duration frameZeroDue; // from the origin
    };
    const std::vector<Clock::duration> steady(12, 0ms);
    std::vector<Clock::duration> busy = steady;
    busy[5] = 1500us;
    busy[6] = 400us;
    // A fresh stream: the first two periods are taken at once, 0.5 ms apart, and the
    // stream keeps that pace; frame 0 is as due as if it had been asked for a period sooner.
    std::vector<Clock::duration> fresh = {0ms, 500us - kPeriodTime};
    fresh.resize(12, 500us - kPeriodTime);
    // A stream that falls behind (the server ran dry) keeps its new pace once the
    // callbacks from before have left the window.
    std::vector<Clock::duration> behind(40, 2ms);
    std::fill(behind.begin(), behind.begin() + 10, 0ms);
    const Case cases[] = {
        {"steady", steady, 0ms},
        {"late callbacks on a busy machine", busy, 0ms},
        {"fresh stream", fresh, 500us - kPeriodTime},
        {"fallen behind", behind, 2ms},
    };
    const Clock::time_point origin = Clock::now();
    for (const Case& c : cases)
    {
        const COutputClock clock = Fed(c.delays, origin);
        for (const std::uint64_t nFrame : {std::uint64_t{0}, kPeriod, 44100 * std::uint64_t{3600}})
        {
            const auto due = clock.GetDueTime(nFrame);
            ASSERT_TRUE(due) << c.strName;
            using Seconds = std::chrono::duration<double>;
            const auto expected =
                origin + c.frameZeroDue + std::chrono::duration_cast<Clock::duration>(Seconds(double(nFrame) / kRate));
            const double dOffMicroseconds = Seconds(*due - expected).count() * 1e6;
            EXPECT_NEAR(dOffMicroseconds, 0.0, 1.0) << c.strName << ", frame " << nFrame;
        }
    }
}

} // namespace
