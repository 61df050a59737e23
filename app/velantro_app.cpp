// SPDX-License-Identifier: MIT
#include "velantro_app.h"

#include "velantro_dlg.h"

#include <velantro_version.h>

#include <cstdio>
#include <string_view>

CVelantroApp::CVelantroApp() : CWinApp(nullptr)
{
}

CVelantroApp::~CVelantroApp() = default;

bool CVelantroApp::RunMainDialog()
{
    CVelantroDlg dlg(m_bookPath);
    m_pMainWnd = &dlg;
    dlg.DoModal();
    m_pMainWnd = nullptr;
    return false;
}

namespace
{

constexpr const char* kUsage = "usage: velantro [BOOK]\n"
                               "       velantro --version | --help\n"
                               "Opens the chord book BOOK, or velantro.txt beside the program.\n";

SVelantroArguments UsageError(std::string strError)
{
    SVelantroArguments arguments;
    arguments.m_eAction = SVelantroArguments::EAction::Usage;
    arguments.m_strError = std::move(strError);
    return arguments;
}

} // namespace

SVelantroArguments ParseVelantroArguments(int argc, char** argv)
{
    SVelantroArguments arguments;
    bool bOptions = true;
    bool bBook = false;
    for (int n = 1; n < argc; ++n)
    {
        const std::string_view strArgument = argv[n];
        if (bOptions && strArgument == "--")
            bOptions = false;
        else if (bOptions && (strArgument == "--version" || strArgument == "--help" || strArgument == "-h"))
        {
            if (argc != 2)
                return UsageError(std::string(strArgument) + " takes no other argument");
            arguments.m_eAction = strArgument == "--version" ? SVelantroArguments::EAction::Version
                                                             : SVelantroArguments::EAction::Help;
        }
        else if (bOptions && strArgument.size() > 1 && strArgument.front() == '-')
            return UsageError("unknown option " + std::string(strArgument));
        else if (bBook)
            return UsageError("one chord book at most, not also " + std::string(strArgument));
        else if (strArgument.empty())
            return UsageError("the chord book's name is empty");
        else
        {
            arguments.m_bookPath = std::filesystem::path(std::string(strArgument));
            bBook = true;
        }
    }
    return arguments;
}

int AnswerVelantroArguments(const SVelantroArguments& arguments)
{
    switch (arguments.m_eAction)
    {
    case SVelantroArguments::EAction::Version:
    case SVelantroArguments::EAction::Help:
    {
        const bool bWritten = arguments.m_eAction == SVelantroArguments::EAction::Version
                                  ? std::printf("velantro %s\n", VELANTRO_VERSION) > 0
                                  : std::fputs(kUsage, stdout) >= 0;
        return bWritten && std::fflush(stdout) == 0 ? 0 : 1;
    }
    case SVelantroArguments::EAction::Usage:
        std::fprintf(stderr, "velantro: %s\n%s", arguments.m_strError.c_str(), kUsage);
        return 2;
    case SVelantroArguments::EAction::Run:
        break;
    }
    return 0;
}
