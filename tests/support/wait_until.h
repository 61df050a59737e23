// SPDX-License-Identifier: MIT
#pragma once

#include <chrono>
#include <thread>

// How long a test waits for what the program or a server it started is to do before it
// gives up: a ceiling only, reached when something is wrong, and generous, since GUI tests
// run side by side under the sanitizers on machines that other work loads too.
constexpr int kPatienceMs = 60000;

// Polls test every nPollMs until it is true or nTimeoutMs have passed; whether it became
// true. test runs at least once, also with a time-out of 0.
template <class Test>
bool WaitUntil(Test&& test, int nTimeoutMs, int nPollMs = 20)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(nTimeoutMs);
    while (!test())
    {
        if (std::chrono::steady_clock::now() >= deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(nPollMs));
    }
    return true;
}
