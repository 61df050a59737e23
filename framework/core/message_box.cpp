#include "message_box.h"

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
        std::fwprintf(stderr, L"%ls\n", strText.c_str());
}
