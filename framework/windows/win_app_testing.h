// SPDX-License-Identifier: MIT
#pragma once

// Parts of the program's start-up that tests drive on their own.

#include <string>

// The program's message box: a modal box with OK over the main window; the text is also
// written as one line to standard error.
void ShowProgramMessageBox(const std::wstring& strText);

// The toolkit only, for programs that drive windows themselves.
bool StartToolkit(int argc, char** argv);
void StopToolkit();
