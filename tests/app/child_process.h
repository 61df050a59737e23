// SPDX-License-Identifier: MIT
#pragma once

#include <map>
#include <optional>
#include <string>
#include <sys/types.h>
#include <vector>

// A program started for a test, as a person would start it: its own working directory
// and environment, standard output and error kept in files (output is only kept so
// that it does not mix into the test's own). Whatever happens to the
// test, the destructor kills and reaps a child that is still running.
class CChildProcess
{
public:
    // Variables to set (a value) or to remove (nullopt) on top of this process's own.
    using Environment = std::map<std::string, std::optional<std::string>>;

    CChildProcess();
    virtual ~CChildProcess();
    CChildProcess(const CChildProcess&) = delete;
    CChildProcess& operator=(const CChildProcess&) = delete;

    // False (with the reason in GetError) when the program could not be started.
    bool Start(const std::string& strProgram, const std::vector<std::string>& args,
               const Environment& environment, const std::string& strWorkDir);

    // Waits up to nTimeoutMs for the child to end; true and its status once it has.
    bool WaitExit(int nTimeoutMs);
    bool IsRunning();
    void Kill();

    pid_t GetPid() const { return m_nPid; }
    // Exit code, or 128 + the signal that ended it; -1 while it runs or before a start.
    int GetExitCode() const { return m_nExitCode; }
    std::string GetStderr() const;
    const std::string& GetError() const { return m_strError; }

private:
    bool Reap(int nOptions);

    pid_t m_nPid = -1;
    int m_nExitCode = -1;
    std::string m_strOutDir;
    std::string m_strError;
};
