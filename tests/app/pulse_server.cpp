// SPDX-License-Identifier: MIT
#include "pulse_server.h"

#include "wait_until.h"

#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

const char* const CPulseServer::kSinkName = "velantro_test";

CPulseServer::CPulseServer(int nSinkRate) : m_nSinkRate(nSinkRate)
{
    std::string strTemplate = (std::filesystem::temp_directory_path() / "velantro-pulse-XXXXXX").string();
    if (mkdtemp(strTemplate.data()))
    {
        m_strDir = strTemplate;
        m_strSocket = m_strDir + "/native";
    }
}

CPulseServer::~CPulseServer()
{
    StopRecording();
    Kill();
    if (!m_strDir.empty())
    {
        std::error_code error;
        std::filesystem::remove_all(m_strDir, error);
    }
}

CChildProcess::Environment CPulseServer::ClientEnvironment() const
{
    return {{"PULSE_SERVER", "unix:" + m_strSocket},
            {"PULSE_RUNTIME_PATH", m_strDir},
            {"PULSE_STATE_PATH", m_strDir},
            {"PULSE_COOKIE", m_strDir + "/cookie"},
            {"PULSE_CLIENTCONFIG", std::nullopt},
            {"SDL_AUDIODRIVER", "pulseaudio"}};
}

bool CPulseServer::Start()
{
    if (m_strDir.empty())
    {
        m_strError = "no temporary directory";
        return false;
    }
    std::error_code error;
    std::filesystem::remove(m_strSocket, error);
    // No configuration of the machine's: no default script, no daemon file, no autospawn.
    // Run as root it warns and goes on; it keeps running while no client is connected.
    const std::vector<std::string> args = {
        "-n", "--daemonize=no", "--exit-idle-time=-1", "--use-pid-file=no", "--disable-shm=yes",
        "--log-target=stderr", "--log-level=warning",
        "-L", std::string("module-null-sink sink_name=") + kSinkName + " rate=" + std::to_string(m_nSinkRate),
        "-L", "module-native-protocol-unix auth-anonymous=1 socket=" + m_strSocket,
    };
    CChildProcess::Environment env = ClientEnvironment();
    env.erase("SDL_AUDIODRIVER");
    env["HOME"] = m_strDir;
    env["XDG_RUNTIME_DIR"] = m_strDir;
    env["XDG_CONFIG_HOME"] = m_strDir;
    m_pServer = std::make_unique<CChildProcess>();
    if (!m_pServer->Start(VELANTRO_PULSEAUDIO, args, env, m_strDir))
    {
        m_strError = "pulseaudio did not start: " + m_pServer->GetError();
        return false;
    }
    if (!WaitUntil([&] { return !m_pServer->IsRunning() || Answers(); }, kPatienceMs, 50) ||
        !m_pServer->IsRunning())
    {
        m_strError = "pulseaudio does not answer; its log:\n" + m_pServer->GetStderr();
        return false;
    }
    return true;
}

bool CPulseServer::Answers()
{
    CChildProcess pactl;
    CChildProcess::Environment env = ClientEnvironment();
    env.erase("SDL_AUDIODRIVER");
    if (!pactl.Start(VELANTRO_PACTL, {"info"}, env, m_strDir))
        return false;
    return pactl.WaitExit(kPatienceMs) && pactl.GetExitCode() == 0;
}

void CPulseServer::Kill()
{
    if (m_pServer)
        m_pServer->Kill();
}

bool CPulseServer::StartRecording(const std::string& strPath, EMonitorFormat format)
{
    CChildProcess::Environment env = ClientEnvironment();
    env.erase("SDL_AUDIODRIVER");
    const bool bFloat = format == EMonitorFormat::Float;
    const std::vector<std::string> args = {"--device=" + std::string(kSinkName) + ".monitor",
                                           bFloat ? "--format=float32le" : "--format=u8",
                                           "--rate=" + std::to_string(bFloat ? m_nSinkRate : 11025),
                                           "--channels=1", "--raw", "--latency-msec=10", strPath};
    m_pRecorder = std::make_unique<CChildProcess>();
    if (!m_pRecorder->Start(VELANTRO_PAREC, args, env, m_strDir))
    {
        m_strError = "parec did not start: " + m_pRecorder->GetError();
        return false;
    }
    // The stream is connected before anything is played: the monitor's silence arrives.
    const auto recording = [&] {
        std::error_code error;
        return std::filesystem::file_size(strPath, error) > 0 && !error;
    };
    if (!WaitUntil([&] { return !m_pRecorder->IsRunning() || recording(); }, kPatienceMs) ||
        !m_pRecorder->IsRunning())
    {
        m_strError = "parec records nothing: " + m_pRecorder->GetStderr();
        return false;
    }
    return true;
}

void CPulseServer::StopRecording()
{
    if (m_pRecorder)
        m_pRecorder->Kill();
}
