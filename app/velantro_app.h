// SPDX-License-Identifier: MIT
#pragma once

#include "windows/win_app.h"

class CVelantroApp : public CWinApp
{
public:
    CVelantroApp();
    ~CVelantroApp() override;

    bool RunMainDialog() override;
};

// Whether the command line is "--version" alone, which ends the program without its
// window after PrintVersion.
bool IsVersionRequest(int argc, char** argv);
// "velantro VERSION" on standard output; the exit status, 1 when it could not be written.
int PrintVersion();
