// SPDX-License-Identifier: MIT
#include "velantro_app.h"
#include "velantro_resources.h"

CVelantroApp theApp;

int main(int argc, char** argv)
{
    return AfxWinMain(argc, argv, GetVelantroResources());
}
