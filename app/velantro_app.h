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
