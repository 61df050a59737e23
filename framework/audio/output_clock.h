// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <optional>

// When the output device's frames are due, learnt from its callbacks. Each callback asks
// for the frames after those already given; one on time asks for them a fixed time
// before they are heard. A late callback (a busy machine) only looks later, so the
// earliest of the recent ones gives the clock. A fresh sound-server stream takes its
// first periods at once, up to a period behind the pace it keeps afterwards, so a sound
// started in them is heard up to a period sooner after its write than later ones are.
class COutputClock
{
public:
    using Clock = std::chrono::steady_clock;

    explicit COutputClock(int nRate) : m_nRate(nRate) {}

    // A callback at time now asks for the frames from nFrame on.
    void OnCallback(Clock::time_point now, std::uint64_t nFrame);
    // The time a write must come by to reach the output at frame nFrame, at the rate
    // the stream keeps now; empty until the stream has settled.
    std::optional<Clock::time_point> GetDueTime(std::uint64_t nFrame) const;

    // Callbacks seen before the clock is read: a fresh stream's first two are not on time.
    static constexpr std::size_t kSettleCallbacks = 4;

private:
    // About 45 ms at 44.1 kHz with 128-frame periods: long enough to find one callback on
    // time, short enough to follow a stream that drifts or restarts.
    static constexpr std::size_t kWindow = 16;

    int m_nRate;
    // Per recent callback: when frame 0 would have been asked for, at that callback's pace.
    std::array<Clock::time_point, kWindow> m_origins{};
    std::size_t m_nCallbacks = 0;
};
