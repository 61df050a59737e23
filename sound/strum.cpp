// SPDX-License-Identifier: MIT
#include "strum.h"

#include "chord.h"
#include "string_voices.h"

std::vector<CStrumStep> StrumSchedule(unsigned nSlotMask, std::chrono::milliseconds gap, int nStringCount)
{
    std::vector<CStrumStep> schedule;
    for (int nSlot = nStringCount - 1; nSlot >= 0; --nSlot)
        if (nSlotMask & (1u << nSlot))
            schedule.push_back(CStrumStep{nSlot, static_cast<int>(schedule.size()) * gap});
    return schedule;
}

CStrum::CStrum(CStringVoices& voices, std::chrono::milliseconds gap)
    : m_voices(voices), m_gap(gap), m_schedule(StrumSchedule(voices.GetPlayableMask(), gap))
{
}

std::optional<StrumClock::time_point> CStrum::Step(const std::function<void(unsigned nMask)>& drawLit)
{
    if (m_bLookAtOutput)
    {
        m_bLookAtOutput = false;
        if (const auto heard = m_voices.GetStartTime(m_schedule.front().nSlot))
            m_first = *heard;
        return m_first + m_gap;
    }
    if (m_nNext < m_schedule.size())
    {
        const CStrumStep& step = m_schedule[m_nNext++];
        const StrumClock::time_point started = StrumClock::now();
        m_voices.PlayString(step.nSlot);
        drawLit(1u << step.nSlot);
        if (m_nNext == 1)
        {
            m_first = started;
            m_bLookAtOutput = true;
            return m_first + m_gap / 2;
        }
        return m_first + step.offset + m_gap;
    }
    if (!m_bEnded)
    {
        m_bEnded = true;
        drawLit(0);
    }
    return std::nullopt;
}

void StrumChord(CStringVoices& voices, const std::function<void(unsigned nMask)>& drawLit,
                const std::function<void(StrumClock::time_point deadline)>& waitUntil,
                std::chrono::milliseconds gap)
{
    CStrum strum(voices, gap);
    while (const auto due = strum.Step(drawLit))
        waitUntil(*due);
}
