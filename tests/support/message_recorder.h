// SPDX-License-Identifier: MIT
#pragma once

#include "core/message_box.h"

#include <string>
#include <vector>

// Records the message boxes shown during its life instead of showing them.
class CMessageRecorder
{
public:
    CMessageRecorder()
        : m_previous(SetMessageBoxHandler([this](const std::wstring& strText) { m_texts.push_back(strText); }))
    {
    }
    ~CMessageRecorder() { SetMessageBoxHandler(m_previous); }

    CMessageRecorder(const CMessageRecorder&) = delete;
    CMessageRecorder& operator=(const CMessageRecorder&) = delete;

    const std::vector<std::wstring>& Texts() const { return m_texts; }

private:
    std::vector<std::wstring> m_texts;
    MessageBoxHandler m_previous;
};
