// SPDX-License-Identifier: MIT
#pragma once

#include <functional>
#include <mutex>
#include <utility>

// Where a layer reports what happened on its own (a device that could not be had, one
// that went away), for the program to show as it sees fit: a layer shows nothing
// itself. Events come on whichever thread noticed them; with nobody listening they
// are dropped.
template <class Event>
class CEventChannel
{
public:
    using Listener = std::function<void(const Event& event)>;

    // Installs listener (an empty one: nobody listens) and returns the one before. Once
    // it returns, the listener before is not running and is not called again.
    Listener SetListener(Listener listener)
    {
        std::lock_guard lock(m_mutex);
        return std::exchange(m_listener, std::move(listener));
    }

    // Hands the event to the listener, on this thread. A listener must not report to its
    // own channel, nor install a listener there.
    void Report(const Event& event) const
    {
        std::lock_guard lock(m_mutex);
        if (m_listener)
            m_listener(event);
    }

private:
    mutable std::mutex m_mutex;
    Listener m_listener;
};

// Listens to a channel for its own lifetime; then the listener before listens again.
template <class Event>
class CEventListening
{
public:
    CEventListening(CEventChannel<Event>& channel, typename CEventChannel<Event>::Listener listener)
        : m_channel(channel), m_previous(channel.SetListener(std::move(listener)))
    {
    }
    ~CEventListening() { m_channel.SetListener(std::move(m_previous)); }

    CEventListening(const CEventListening&) = delete;
    CEventListening& operator=(const CEventListening&) = delete;

private:
    CEventChannel<Event>& m_channel;
    typename CEventChannel<Event>::Listener m_previous;
};
