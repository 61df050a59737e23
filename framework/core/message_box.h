// SPDX-License-Identifier: MIT
#pragma once

#include <functional>
#include <string>

// The application's message box, with an OK button only. The window layer installs a
// handler that shows a real modal box; tests install one that records the texts.
// Without a handler the text goes to standard error. Unlike MFC's AfxMessageBox it takes
// no type flags or help id and returns nothing: the box has an OK button only.
using MessageBoxHandler = std::function<void(const std::wstring& strText)>;

// Installs handler (an empty one restores standard error) and returns the previous one.
MessageBoxHandler SetMessageBoxHandler(MessageBoxHandler handler);

void AfxMessageBox(const std::wstring& strText);

// Writes the text to standard error as one line of UTF-8.
void EchoMessageToStderr(const std::wstring& strText);
