// SPDX-License-Identifier: MIT
#include "velantro_app.h"
#include "velantro_resources.h"

CVelantroApp theApp;

int main(int argc, char** argv)
{
    SVelantroArguments arguments = ParseVelantroArguments(argc, argv);
    if (arguments.m_eAction != SVelantroArguments::EAction::Run)
        return AnswerVelantroArguments(arguments);
    theApp.m_bookPath = std::move(arguments.m_bookPath);
    // The arguments are the program's own: the toolkit sees the program's name only.
    return AfxWinMain(1, argv, GetVelantroResources());
}
