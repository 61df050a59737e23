// SPDX-License-Identifier: MIT
#pragma once

#include "child_process.h"

#include <memory>
#include <string>

// A PulseAudio server of the test's own: a temporary runtime directory, one null sink
// and an anonymous native socket there, nothing of any other server. The destructor
// stops it and removes the directory.
class CPulseServer
{
public:
    static const char* const kSinkName;
    static constexpr int kDefaultSinkRate = 44100;

    // How the monitor is recorded: as the pocket voice's own 8-bit unsigned mono at
    // 11,025 Hz, or as 32-bit float mono at the sink's rate, which the server then neither
    // resamples nor quantizes.
    enum class EMonitorFormat
    {
        Pocket,
        Float,
    };

    explicit CPulseServer(int nSinkRate = kDefaultSinkRate);
    ~CPulseServer();
    CPulseServer(const CPulseServer&) = delete;
    CPulseServer& operator=(const CPulseServer&) = delete;

    // Starts the server (again, after Kill) and waits until it answers; false with the
    // reason in GetError.
    bool Start();
    // Ends the server at once, as a crash would.
    void Kill();

    // What a client needs to reach this server and no other.
    CChildProcess::Environment ClientEnvironment() const;

    // Records the sink's monitor in that format into strPath until StopRecording; false
    // with the reason in GetError.
    bool StartRecording(const std::string& strPath, EMonitorFormat format = EMonitorFormat::Pocket);
    void StopRecording();

    int GetSinkRate() const { return m_nSinkRate; }
    const std::string& GetError() const { return m_strError; }
    std::string GetServerLog() const { return m_pServer ? m_pServer->GetStderr() : std::string(); }

private:
    bool Answers();

    int m_nSinkRate;
    std::string m_strDir;
    std::string m_strSocket;
    std::unique_ptr<CChildProcess> m_pServer;
    std::unique_ptr<CChildProcess> m_pRecorder;
    std::string m_strError;
};
