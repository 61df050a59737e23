// SPDX-License-Identifier: MIT
#pragma once

#include "velantro_session.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

// Captures of the program's window while it strums, with the strings each one shows lit.
struct CStrumFrames
{
    bool m_bStarted = false; // what started the strum succeeded
    std::vector<CScreenImage> m_windows;
    std::vector<unsigned> m_masks;
    std::vector<double> m_times; // ms since the watch began

    // Captures from before start() until the strum that it started has ended: the program
    // has handled what start() sent, and a capture after that shows no string lit (the
    // last capture). On a display connection of its own, so that no frame is lost while
    // start() waits for its input events.
    static CStrumFrames Watch(CVelantroSession& session, const std::function<bool()>& start);

    std::string Describe() const;
    // The strings lit one at a time, in the order in which they came, each once.
    std::vector<int> Order() const { return Lighting().first; }
    // That order, and when each string was first seen lit.
    std::pair<std::vector<int>, std::vector<double>> Lighting() const;
};
