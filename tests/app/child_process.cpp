// SPDX-License-Identifier: MIT
#include "child_process.h"

#include "wait_until.h"

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

namespace
{

std::string ReadFile(const std::string& strPath)
{
    std::ifstream file(strPath, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

std::vector<std::string> MergedEnvironment(const CChildProcess::Environment& changes)
{
    std::vector<std::string> result;
    for (char** pp = environ; *pp; ++pp)
    {
        const std::string strEntry = *pp;
        const std::string strName = strEntry.substr(0, strEntry.find('='));
        if (!changes.contains(strName))
            result.push_back(strEntry);
    }
    for (const auto& [strName, value] : changes)
        if (value)
            result.push_back(strName + "=" + *value);
    return result;
}

std::vector<char*> Pointers(std::vector<std::string>& texts)
{
    std::vector<char*> result;
    for (std::string& str : texts)
        result.push_back(str.data());
    result.push_back(nullptr);
    return result;
}

} // namespace

CChildProcess::CChildProcess() = default;

CChildProcess::~CChildProcess()
{
    Kill();
    if (!m_strOutDir.empty())
    {
        std::error_code error;
        std::filesystem::remove_all(m_strOutDir, error);
    }
}

bool CChildProcess::Start(const std::string& strProgram, const std::vector<std::string>& args,
                          const Environment& environment, const std::string& strWorkDir)
{
    if (m_nPid > 0)
    {
        m_strError = "already started";
        return false;
    }
    std::string strTemplate = (std::filesystem::temp_directory_path() / "velantro-child-XXXXXX").string();
    if (!mkdtemp(strTemplate.data()))
    {
        m_strError = std::string("mkdtemp: ") + std::strerror(errno);
        return false;
    }
    m_strOutDir = strTemplate;
    const std::string strOut = m_strOutDir + "/stdout";
    const std::string strErr = m_strOutDir + "/stderr";

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, strOut.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 2, strErr.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (!strWorkDir.empty())
        posix_spawn_file_actions_addchdir_np(&actions, strWorkDir.c_str());

    std::vector<std::string> argTexts = {strProgram};
    argTexts.insert(argTexts.end(), args.begin(), args.end());
    std::vector<std::string> envTexts = MergedEnvironment(environment);
    std::vector<char*> argv = Pointers(argTexts);
    std::vector<char*> envp = Pointers(envTexts);

    // A new process group, so that the kill reaches whatever the program starts.
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
    posix_spawnattr_setpgroup(&attributes, 0);

    const int nResult = posix_spawn(&m_nPid, strProgram.c_str(), &actions, &attributes,
                                    argv.data(), envp.data());
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    if (nResult != 0)
    {
        m_nPid = -1;
        m_strError = "posix_spawn " + strProgram + ": " + std::strerror(nResult);
        return false;
    }
    m_nExitCode = -1;
    return true;
}

bool CChildProcess::Reap(int nOptions)
{
    if (m_nPid <= 0)
        return true;
    int nStatus = 0;
    pid_t nDone;
    do
        nDone = waitpid(m_nPid, &nStatus, nOptions);
    while (nDone < 0 && errno == EINTR);
    if (nDone == 0)
        return false;
    if (nDone == m_nPid)
        m_nExitCode = WIFEXITED(nStatus) ? WEXITSTATUS(nStatus) : 128 + WTERMSIG(nStatus);
    m_nPid = -1;
    return true;
}

bool CChildProcess::WaitExit(int nTimeoutMs)
{
    return WaitUntil([&] { return Reap(WNOHANG); }, nTimeoutMs, 5);
}

bool CChildProcess::IsRunning()
{
    return !Reap(WNOHANG);
}

void CChildProcess::Kill()
{
    if (m_nPid <= 0)
        return;
    kill(-m_nPid, SIGKILL);
    kill(m_nPid, SIGKILL);
    Reap(0);
}

std::string CChildProcess::GetStderr() const
{
    return m_strOutDir.empty() ? std::string() : ReadFile(m_strOutDir + "/stderr");
}
