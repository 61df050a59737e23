// SPDX-License-Identifier: MIT
// The strum in this process against a PulseAudio server of the test's own: the output's
// clock that times the strum after its first string, as a sound server keeps it.
#include "audio/wave_out_testing.h"
#include "dialog_pitch_state.h"
#include "message_recorder.h"
#include "pulse_server.h"
#include "string_voice.h"
#include "wait_until.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <thread>
#include <vector>

namespace
{

using namespace std::chrono_literals;

class StrumPulseTest : public testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        s_pServer = new CPulseServer;
        ASSERT_TRUE(s_pServer->Start()) << s_pServer->GetError();
        // Read back with a short fragment, as a desktop's sound card drives a sink; a
        // null sink that nobody reads is slow to ask a fresh stream for more.
        s_strRecording = (std::filesystem::temp_directory_path() /
                          ("velantro-strum-" + std::to_string(::getpid()) + ".raw")).string();
        ASSERT_TRUE(s_pServer->StartRecording(s_strRecording)) << s_pServer->GetError();
        // The audio layer has not started yet: it reads this at its first use.
        for (const auto& [strName, value] : s_pServer->ClientEnvironment())
            if (value)
                ::setenv(strName.c_str(), value->c_str(), 1);
            else
                ::unsetenv(strName.c_str());
    }

    static void TearDownTestSuite()
    {
        delete s_pServer;
        s_pServer = nullptr;
        std::error_code error;
        std::filesystem::remove(s_strRecording, error);
    }

    static CPulseServer* s_pServer;
    static std::string s_strRecording;
};

CPulseServer* StrumPulseTest::s_pServer = nullptr;
std::string StrumPulseTest::s_strRecording;

TEST_F(StrumPulseTest, TheGapsAreTimedFromWhereTheFirstStringStartedOnTheOutput)
{
    const CMessageRecorder messages;
    CDialogPitchState dialog;
    dialog.Select(L"E;E;0;0,2,2,1,0,0");
    ASSERT_TRUE(messages.Texts().empty());
    // Twice: after the chord was picked, and once the output has closed for silence.
    for (int nStrum = 0; nStrum < 2; ++nStrum)
    {
        if (nStrum == 1)
        {
            ASSERT_TRUE(WaitUntil([] { return GetOutputBufferFrames() == 0; }, kPatienceMs))
                << "the output stays open after the strum has rung out";
        }
        const auto before = StrumClock::now();
        std::vector<StrumClock::time_point> deadlines;
        std::optional<StrumClock::time_point> heard;
        StrumChord(dialog, [](unsigned) {},
                   [&](StrumClock::time_point deadline)
                   {
                       if (deadlines.size() == 1)
                           heard = dialog.GetVoice(5)->GetStartTime();
                       deadlines.push_back(deadline);
                       std::this_thread::sleep_until(deadline);
                   });
        ASSERT_EQ(deadlines.size(), 7u) << "a look at the clock halfway, then six pauses";
        EXPECT_LT(deadlines[0] - before, kStrumGap / 2 + 5ms);
        ASSERT_TRUE(heard) << "the output's clock was still unknown halfway through the first gap";
        // Within a few periods of the write: a fresh stream moves it by about one.
        EXPECT_LT(std::chrono::abs(*heard - before), 20ms);
        // Read again just after the strum read it: a callback in between may move it a little.
        EXPECT_LT(std::chrono::abs(deadlines[1] - (*heard + kStrumGap)), 1ms);
        for (std::size_t k = 2; k < deadlines.size(); ++k)
            EXPECT_EQ(deadlines[k] - deadlines[1], static_cast<int>(k - 1) * kStrumGap) << "pause " << k;
    }
}

} // namespace
