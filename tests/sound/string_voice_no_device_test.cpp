// SPDX-License-Identifier: MIT
#include "string_voice.h"

#include "audio/wave_out.h"
#include "message_recorder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace
{

// What the voices and the output tell, shown as the window shows it: a voice's in a
// message box, the output's as a line on standard error.
struct CShownAsTheWindowShows
{
    CEventListening<CVoiceEvent> voiceEvents{CStringVoice::GetEvents(),
                                             [](const CVoiceEvent& event) { AfxMessageBox(event.strText); }};
    CEventListening<CWaveOutEvent> outputEvents{
        GetWaveOutEvents(), [](const CWaveOutEvent& event) { std::fprintf(stderr, "%s\n", event.strText.c_str()); }};
};

// Run with an audio driver that does not exist: SDL has no output at all. Each case
// runs in a process, a session, of its own.
TEST(CStringVoiceNoDeviceTest, TheFirstVoiceSaysCountZeroOnceAndAllStaySilent)
{
    const CMessageRecorder messages;
    const CShownAsTheWindowShows shown;
    ::testing::internal::CaptureStderr();
    ASSERT_EQ(waveOutGetNumDevs(), 0u);
    CStringVoice* pHigh = new CStringVoice(440.0, 60);
    CStringVoice* pLow = new CStringVoice(164.81, 90);
    CStringVoice* pThird = new CStringVoice(220.0, 70);
    const std::string strErr = ::testing::internal::GetCapturedStderr();
    // One box for the session, not one per voice, and one line that says why.
    EXPECT_EQ(messages.Texts(), (std::vector<std::wstring>{L"cnt = 0"}));
    EXPECT_EQ(strErr.rfind("no audio output device: SDL_AUDIODRIVER=velantro-no-such-driver, error ", 0), 0u)
        << strErr;
    EXPECT_EQ(std::count(strErr.begin(), strErr.end(), '\n'), 1) << strErr;
    // SDL's own reason, kept for whoever reports the failure, is the one that line gives.
    const std::string strWhy = GetOutputDeviceError();
    EXPECT_FALSE(strWhy.empty());
    EXPECT_NE(strWhy, "no output device found") << "SDL names the driver it could not start";
    EXPECT_NE(strErr.find(", error " + strWhy + "\n"), std::string::npos) << strErr;
    delete pThird;
    pThird = nullptr;

    for (CStringVoice* pVoice : {pHigh, pLow})
    {
        EXPECT_EQ(pVoice->GetDevice(), nullptr);
        EXPECT_EQ(pVoice->GetOpenCount(), 0);
        EXPECT_EQ(pVoice->Play(), nullptr);
    }
    // The samples are there all the same, ready for a device that is never found.
    EXPECT_EQ(pHigh->GetBuffer()[44], 158);
    EXPECT_EQ(pLow->GetBuffer()[44], 173);

    delete pHigh;
    pHigh = nullptr;
    delete pLow;
    pLow = nullptr;
    EXPECT_EQ(messages.Texts().size(), 1u);
}

// The voice tells its event and shows nothing itself: the first voice of the session
// tells it, with the count it would show.
TEST(CStringVoiceNoDeviceTest, TheEventComesOnceWithTheCountAndItsTextAndNothingIsShown)
{
    const CMessageRecorder messages;
    std::vector<CVoiceEvent> events;
    const CEventListening<CVoiceEvent> listening(CStringVoice::GetEvents(),
                                                 [&](const CVoiceEvent& event) { events.push_back(event); });
    ::testing::internal::CaptureStderr();
    {
        const CStringVoice first(440.0, 60);
        const CStringVoice second(164.81, 90);
    }
    const CStringVoice later(220.0, 70);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
    EXPECT_TRUE(messages.Texts().empty());
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].nOpenCount, 0);
    EXPECT_EQ(events[0].strText, L"cnt = 0");
}

// With nobody listening the event is dropped: a later listener hears nothing of it.
TEST(CStringVoiceNoDeviceTest, AnEventNobodyHeardIsNotToldAgain)
{
    const CMessageRecorder messages;
    ::testing::internal::CaptureStderr();
    delete new CStringVoice(440.0, 60);
    std::vector<CVoiceEvent> events;
    const CEventListening<CVoiceEvent> listening(CStringVoice::GetEvents(),
                                                 [&](const CVoiceEvent& event) { events.push_back(event); });
    const CStringVoice later(220.0, 70);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
    EXPECT_TRUE(messages.Texts().empty());
    EXPECT_TRUE(events.empty());
}

} // namespace
