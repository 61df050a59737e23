// SPDX-License-Identifier: MIT
#include "strum.h"

#include "chord.h"
#include "string_voices.h"

std::vector<CStrumStep> StrumSchedule(unsigned nSlotMask, std::chrono::milliseconds gap)
{
    std::vector<CStrumStep> schedule;
    for (int nSlot = CChord::kStringCount - 1; nSlot >= 0; --nSlot)
        if (nSlotMask & (1u << nSlot))
            schedule.push_back(CStrumStep{nSlot, static_cast<int>(schedule.size()) * gap});
    return schedule;
}

void StrumChord(CStringVoices& voices, const std::function<void(unsigned nMask)>& drawLit,
                const std::function<void(StrumClock::time_point deadline)>& waitUntil,
                std::chrono::milliseconds gap)
{
    const std::vector<CStrumStep> schedule = StrumSchedule(voices.GetPlayableMask(), gap);
    StrumClock::time_point first;
    for (const CStrumStep& step : schedule)
    {
        const StrumClock::time_point started = StrumClock::now();
        voices.PlayString(step.nSlot);
        drawLit(1u << step.nSlot);
        if (&step == &schedule.front())
        {
            first = started;
            waitUntil(first + gap / 2);
            if (const auto heard = voices.GetVoice(step.nSlot)->GetStartTime())
                first = *heard;
        }
        waitUntil(first + step.offset + gap);
    }
    drawLit(0);
}
