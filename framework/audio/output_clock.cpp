// SPDX-License-Identifier: MIT
#include "audio/output_clock.h"

#include <algorithm>

namespace
{

COutputClock::Clock::duration FramesToDuration(std::uint64_t nFrames, int nRate)
{
    using Nanoseconds = std::chrono::duration<std::int64_t, std::nano>;
    const auto nRate64 = static_cast<std::uint64_t>(nRate);
    // Whole seconds first, so that a stream of days does not overflow.
    const auto nSeconds = nFrames / nRate64;
    const auto nRest = nFrames % nRate64;
    const Nanoseconds ns(static_cast<std::int64_t>(nSeconds * 1'000'000'000u + nRest * 1'000'000'000u / nRate64));
    return std::chrono::duration_cast<COutputClock::Clock::duration>(ns);
}

} // namespace

void COutputClock::OnCallback(Clock::time_point now, std::uint64_t nFrame)
{
    m_origins[m_nCallbacks % kWindow] = now - FramesToDuration(nFrame, m_nRate);
    ++m_nCallbacks;
}

std::optional<COutputClock::Clock::time_point> COutputClock::GetDueTime(std::uint64_t nFrame) const
{
    if (m_nCallbacks < kSettleCallbacks)
        return std::nullopt;
    const auto itEnd = m_origins.begin() + static_cast<std::ptrdiff_t>(std::min(m_nCallbacks, kWindow));
    return *std::min_element(m_origins.begin(), itEnd) + FramesToDuration(nFrame, m_nRate);
}
