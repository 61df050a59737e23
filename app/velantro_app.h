// SPDX-License-Identifier: MIT
#pragma once

#include "windows/win_app.h"

#include <filesystem>
#include <string>

class CVelantroApp : public CWinApp
{
public:
    CVelantroApp();
    ~CVelantroApp() override;

    bool RunMainDialog() override;

    // The chord book the dialog reads; empty for the one beside the program.
    std::filesystem::path m_bookPath;
};

// What the command line asks of the program.
struct SVelantroArguments
{
    enum class EAction
    {
        Run,     // the window, with the book of m_bookPath (empty: beside the program)
        Version, // "velantro VERSION" on standard output
        Help,    // the usage on standard output
        Usage,   // m_strError and the usage on standard error, exit status 2
    };
    EAction m_eAction = EAction::Run;
    std::filesystem::path m_bookPath;
    std::string m_strError;
};

// Reads "velantro [BOOK]", "velantro --version" and "velantro --help"; "--" ends the
// options, so that a book may be named "-x". The path is kept as its bytes.
SVelantroArguments ParseVelantroArguments(int argc, char** argv);
// Prints what the action other than Run asks for; the exit status.
int AnswerVelantroArguments(const SVelantroArguments& arguments);
