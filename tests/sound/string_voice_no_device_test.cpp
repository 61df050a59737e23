// SPDX-License-Identifier: MIT
#include "string_voice.h"

#include "message_recorder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

// Run with an audio driver that does not exist: SDL has no output at all.
TEST(CStringVoiceNoDeviceTest, EveryVoiceSaysCountZeroAndStaysSilent)
{
    ASSERT_EQ(waveOutGetNumDevs(), 0u);
    const CMessageRecorder messages;
    CStringVoice* pHigh = new CStringVoice(440.0, 60);
    CStringVoice* pLow = new CStringVoice(164.81, 90);
    EXPECT_EQ(messages.Texts(), (std::vector<std::wstring>{L"cnt = 0", L"cnt = 0"}));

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
    EXPECT_EQ(messages.Texts().size(), 2u);
}

} // namespace
