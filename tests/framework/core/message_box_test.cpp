// SPDX-License-Identifier: MIT
#include "core/message_box.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cwchar>
#include <string>
#include <vector>

namespace
{

TEST(MessageBox, HandlerReceivesTextsAndIsReplaceable)
{
    std::vector<std::wstring> texts;
    const MessageBoxHandler previous =
        SetMessageBoxHandler([&texts](const std::wstring& strText) { texts.push_back(strText); });
    AfxMessageBox(L"addchordType failure!");
    // Replacing a handler hands back the one that was installed.
    const MessageBoxHandler recorder = SetMessageBoxHandler(previous);
    AfxMessageBox(L"not recorded");
    ASSERT_TRUE(recorder);
    recorder(L"through the handed-back handler");
    EXPECT_EQ(texts, (std::vector<std::wstring>{L"addchordType failure!", L"through the handed-back handler"}));
}

// Without a handler the text reaches standard error as UTF-8, and standard error stays
// byte-oriented for everything else that writes to it.
TEST(MessageBox, FallsBackToStandardErrorInUtf8)
{
    const MessageBoxHandler previous = SetMessageBoxHandler(nullptr);
    testing::internal::CaptureStderr();
    AfxMessageBox(L"Could not open source file: caf\u00E9 \U0001D11E");
    std::fputs("after\n", stderr);
    const std::string strOutput = testing::internal::GetCapturedStderr();
    SetMessageBoxHandler(previous);
    EXPECT_EQ(strOutput, "Could not open source file: caf\xC3\xA9 \xF0\x9D\x84\x9E\nafter\n");
    EXPECT_LE(std::fwide(stderr, 0), 0);
}

} // namespace
