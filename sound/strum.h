// SPDX-License-Identifier: MIT
#pragma once

#include "chord.h"

#include <chrono>
#include <functional>

class CStringVoice;

// Starts the slot's voice when it exists and its frequency is not 0.0, and then answers
// true, also when the output refused the samples.
bool PlayString(CStringVoice* const voices[CChord::kStringCount], const double stringFreq[CChord::kStringCount], int nSlot);

// Deletes each slot's voice, if any, and clears the slot; slot 5 first.
void DestroyVoices(CStringVoice* voices[CChord::kStringCount]);

// The time from one string's start to the next one's in a strum.
inline constexpr std::chrono::milliseconds kStrumGap{100};

using StrumClock = std::chrono::steady_clock;

// Strums from slot 5 to slot 0: each string that starts is lit alone (drawLit with its
// bit) and followed by a pause; silent strings are skipped at once. Last, drawLit(0).
// The k-th pause lasts until k gaps after the first string started (waitUntil), so
// that drawing does not stretch the gaps. Halfway through the first gap the start is
// taken from the output's clock where it knows it by then: a fresh output may sound
// the first string sooner or later than the writes that follow.
void StrumChord(CStringVoice* const voices[CChord::kStringCount], const double stringFreq[CChord::kStringCount],
                const std::function<void(unsigned nMask)>& drawLit,
                const std::function<void(StrumClock::time_point deadline)>& waitUntil,
                std::chrono::milliseconds gap = kStrumGap);
