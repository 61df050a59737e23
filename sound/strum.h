// SPDX-License-Identifier: MIT
#pragma once

#include "chord.h"

#include <chrono>
#include <cstddef>
#include <functional>
#include <optional>
#include <vector>

class CStringVoices;

// The time from one string's start to the next one's in a strum.
inline constexpr std::chrono::milliseconds kStrumGap{100};

using StrumClock = std::chrono::steady_clock;

// One string of a strum, and when it starts after the first one did.
struct CStrumStep
{
    int nSlot;
    std::chrono::milliseconds offset;
};

// The strings of nSlotMask (one bit per slot) in the order a strum starts them, the lowest
// first; string k of them (from 0) starts k gaps after the first.
// An instrument of another string count (the book's four or seven) gives its own.
std::vector<CStrumStep> StrumSchedule(unsigned nSlotMask, std::chrono::milliseconds gap = kStrumGap,
                                      int nStringCount = CChord::kStringCount);

// A strum of the strings that the voices can play, by the schedule, taken one step at a
// time so that its caller decides how to spend the pauses: each string that starts is
// lit alone (drawLit with its bit) and followed by a pause until the next one's start.
// Last, drawLit(0). The pauses end at their times from the first string's start, so that
// drawing does not stretch the gaps. Halfway through the first gap the start is taken
// from the output's clock where it knows it by then: a fresh output may sound the first
// string sooner or later than the writes that follow.
class CStrum
{
public:
    // The strings are those that the voices can play now.
    explicit CStrum(CStringVoices& voices, std::chrono::milliseconds gap = kStrumGap);

    // Takes the step that is due: when the next one is, or none once the strum has ended
    // (after drawLit(0)). The voices may have gone since: their strings then stay silent.
    std::optional<StrumClock::time_point> Step(const std::function<void(unsigned nMask)>& drawLit);

private:
    CStringVoices& m_voices;
    std::chrono::milliseconds m_gap;
    std::vector<CStrumStep> m_schedule;
    std::size_t m_nNext = 0;         // the string that starts at the next step
    bool m_bLookAtOutput = false;    // the next step is the look halfway through the first gap
    bool m_bEnded = false;
    StrumClock::time_point m_first;  // when the first string started
};

// The whole strum in one call, pausing with waitUntil.
void StrumChord(CStringVoices& voices, const std::function<void(unsigned nMask)>& drawLit,
                const std::function<void(StrumClock::time_point deadline)>& waitUntil,
                std::chrono::milliseconds gap = kStrumGap);
