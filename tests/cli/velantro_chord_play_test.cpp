// SPDX-License-Identifier: MIT
// velantro-chord play against a sound server of the test's own: a strum heard to its end
// is a success, a server that goes away while it sounds is a failure.
#include "chord_program.h"
#include "pulse_server.h"
#include "wait_until.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

namespace
{

constexpr int kHearTimeoutMs = 20000;
constexpr int kExitTimeoutMs = 60000;

// Whether the recording holds a sample well away from the 8-bit silence of 128.
bool Heard(const std::string& strRecording)
{
    const std::string strSamples = ReadAll(strRecording);
    return std::any_of(strSamples.begin(), strSamples.end(),
                       [](char c) { return std::abs(static_cast<unsigned char>(c) - 128) > 8; });
}

class VelantroChordPlay : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_dir.Write("velantro.txt", kTestBook);
        ASSERT_TRUE(m_server.Start()) << m_server.GetError();
        ASSERT_TRUE(m_server.StartRecording(m_dir.File("heard.raw"))) << m_server.GetError();
    }

    // Starts the strum of E, 500 ms from string to string, on the test's server.
    void StartPlay()
    {
        ASSERT_TRUE(m_play.Start(ChordProgramPath(),
                                 {"--library", m_dir.File("velantro.txt"), "play", "E", "--gap", "500"},
                                 m_server.ClientEnvironment(), m_dir.GetPath()))
            << m_play.GetError();
    }

    CScratchDir m_dir;
    CPulseServer m_server;
    CChildProcess m_play;
};

TEST_F(VelantroChordPlay, AStrumHeardToItsEndIsASuccess)
{
    StartPlay();
    ASSERT_TRUE(m_play.WaitExit(kExitTimeoutMs));
    EXPECT_EQ(m_play.GetExitCode(), 0) << m_play.GetStderr();
    EXPECT_TRUE(Heard(m_dir.File("heard.raw")));
}

TEST_F(VelantroChordPlay, TheServerGoneWhileItSoundsIsAFailure)
{
    StartPlay();
    ASSERT_TRUE(WaitUntil([&] { return Heard(m_dir.File("heard.raw")) || !m_play.IsRunning(); }, kHearTimeoutMs))
        << "nothing heard; stderr:\n" << m_play.GetStderr();
    m_server.Kill();
    ASSERT_TRUE(m_play.WaitExit(kExitTimeoutMs));
    EXPECT_EQ(m_play.GetExitCode(), 1) << m_play.GetStderr();
    EXPECT_NE(m_play.GetStderr().find("velantro-chord: the sound device was lost while the chord played\n"),
              std::string::npos)
        << m_play.GetStderr();
}

} // namespace
