// SPDX-License-Identifier: MIT
#include "velantro_app.h"
#include "velantro_resources.h"

CVelantroApp theApp;

int main(int argc, char** argv)
{
    if (IsVersionRequest(argc, argv))
        return PrintVersion();
    return AfxWinMain(argc, argv, GetVelantroResources());
}
