// SPDX-License-Identifier: MIT
#pragma once

#include <chrono>
#include <functional>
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

// The strings of nSlotMask (one bit per slot) in the order a strum starts them, slot 5
// first; string k of them (from 0) starts k gaps after the first.
std::vector<CStrumStep> StrumSchedule(unsigned nSlotMask, std::chrono::milliseconds gap = kStrumGap);

// Strums the strings that the voices can play, by the schedule: each string that
// starts is lit alone (drawLit with its bit) and followed by a pause until the next
// one's start. Last, drawLit(0). The pauses end at their times from the first string's
// start (waitUntil), so that drawing does not stretch the gaps. Halfway through the
// first gap the start is taken from the output's clock where it knows it by then: a
// fresh output may sound the first string sooner or later than the writes that follow.
void StrumChord(CStringVoices& voices, const std::function<void(unsigned nMask)>& drawLit,
                const std::function<void(StrumClock::time_point deadline)>& waitUntil,
                std::chrono::milliseconds gap = kStrumGap);
