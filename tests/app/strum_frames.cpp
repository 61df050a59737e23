// SPDX-License-Identifier: MIT
#include "strum_frames.h"

#include "chord_picture.h"
#include "wait_until.h"

#include <atomic>
#include <chrono>
#include <thread>

CStrumFrames CStrumFrames::Watch(CVelantroSession& session, const std::function<bool()>& start)
{
    CStrumFrames frames;
    const CXDisplay::Rect rect = session.Display().GetRect(session.MainWindow());
    std::atomic<bool> bWatching = false;
    std::atomic<bool> bHandled = false;
    std::atomic<bool> bEnded = false;
    std::atomic<bool> bGaveUp = false;
    std::thread watcher([&] {
        CXDisplay display;
        if (!display.Open())
            return;
        bWatching = true;
        const auto begin = std::chrono::steady_clock::now();
        while (!bEnded && !bGaveUp)
        {
            const bool bAfterHandled = bHandled;
            frames.m_times.push_back(
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin).count());
            CScreenImage window = display.Capture(rect);
            frames.m_masks.push_back(chord_picture::LitStrings(session.DiagramOf(window)));
            frames.m_windows.push_back(std::move(window));
            // Once start()'s input is handled, a strum has lit its first string: it has
            // ended when none is lit.
            bEnded = bAfterHandled && frames.m_masks.back() == 0;
        }
    });
    const bool bStarted = WaitUntil([&] { return bWatching.load(); }, kPatienceMs) && start();
    if (bStarted && session.WaitUntilIdle())
        bHandled = true;
    if (!bHandled || !WaitUntil([&] { return bEnded.load(); }, kPatienceMs))
        bGaveUp = true;
    watcher.join();
    frames.m_bStarted = bStarted;
    return frames;
}

std::string CStrumFrames::Describe() const
{
    std::string str = "lit masks seen:";
    for (const unsigned nMask : m_masks)
        str += " " + std::to_string(nMask);
    return str;
}

std::pair<std::vector<int>, std::vector<double>> CStrumFrames::Lighting() const
{
    std::vector<int> order;
    std::vector<double> seen;
    for (std::size_t i = 0; i < m_masks.size(); ++i)
        for (int nSlot = 5; nSlot >= 0; --nSlot)
            if (m_masks[i] == (1u << nSlot) && (order.empty() || order.back() != nSlot))
            {
                order.push_back(nSlot);
                seen.push_back(m_times[i]);
            }
    return {order, seen};
}
