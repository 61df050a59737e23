// SPDX-License-Identifier: MIT
#include "strum.h"

#include "string_voice.h"

bool PlayString(CStringVoice* const voices[CChord::kStringCount], const double stringFreq[CChord::kStringCount], int nSlot)
{
    if (!voices[nSlot])
        return false;
    if (stringFreq[nSlot] == 0.0)
        return false;
    voices[nSlot]->Play();
    return true;
}

void DestroyVoices(CStringVoice* voices[CChord::kStringCount])
{
    for (int nSlot = CChord::kStringCount - 1; nSlot >= 0; --nSlot)
    {
        delete voices[nSlot];
        voices[nSlot] = nullptr;
    }
}

void StrumChord(CStringVoice* const voices[CChord::kStringCount], const double stringFreq[CChord::kStringCount],
                const std::function<void(unsigned nMask)>& drawLit,
                const std::function<void(StrumClock::time_point deadline)>& waitUntil,
                std::chrono::milliseconds gap)
{
    StrumClock::time_point first;
    int nPause = 0;
    for (int nSlot = CChord::kStringCount - 1; nSlot >= 0; --nSlot)
    {
        const StrumClock::time_point started = StrumClock::now();
        if (!PlayString(voices, stringFreq, nSlot))
            continue;
        drawLit(1u << nSlot);
        if (++nPause == 1)
        {
            first = started;
            waitUntil(first + gap / 2);
            if (const auto heard = voices[nSlot]->GetStartTime())
                first = *heard;
        }
        waitUntil(first + nPause * gap);
    }
    drawLit(0);
}
