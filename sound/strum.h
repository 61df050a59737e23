// SPDX-License-Identifier: MIT
#pragma once

#include <functional>

class CStringVoice;

// The pause after each string that a strum starts.
inline constexpr int kStrumGapMs = 100;

// Starts the slot's voice when it exists and its frequency is not 0.0, and then answers
// true, also when the output refused the samples.
bool PlayString(CStringVoice* const voices[6], const double stringFreq[6], int nSlot);

// Deletes the slot's voice, if any, and clears the slot.
void DestroyVoice(CStringVoice* voices[6], int nSlot);
// Slot 5 first.
void DestroyVoices(CStringVoice* voices[6]);

// Strums from slot 5 to slot 0: each string that starts is lit alone (drawLit with its
// bit) and followed by a pause; silent strings are skipped at once. Last, drawLit(0).
void StrumChord(CStringVoice* const voices[6], const double stringFreq[6],
                const std::function<void(unsigned nMask)>& drawLit, const std::function<void()>& pause);
