// SPDX-License-Identifier: MIT
#include "core/message_box.h"

#include "core/text_converter.h"

#include <cstdio>
#include <utility>

namespace
{
MessageBoxHandler& Handler()
{
    static MessageBoxHandler handler;
    return handler;
}
} // namespace

MessageBoxHandler SetMessageBoxHandler(MessageBoxHandler handler)
{
    return std::exchange(Handler(), std::move(handler));
}

void AfxMessageBox(const std::wstring& strText)
{
    if (Handler())
        Handler()(strText);
    else
        EchoMessageToStderr(strText);
}

void EchoMessageToStderr(const std::wstring& strText)
{
    std::fputs((WideToUtf8(strText) + "\n").c_str(), stderr);
    std::fflush(stderr);
}
