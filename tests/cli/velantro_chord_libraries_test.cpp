// SPDX-License-Identifier: MIT
// The commands load no window toolkit: the program links none, and the dynamic loader,
// asked to tell what it loads, loads none for any command.
#include "chord_program.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace
{

const char* const kToolkitLibraries[] = {"libwx_", "libgtk-3", "libgdk-3"};

// The toolkit libraries named in a loader's or ldd's text, one a line.
std::string ToolkitLibrariesIn(const std::string& strText)
{
    std::string strFound;
    for (const std::string& strLine : Lines(strText))
        for (const char* pszLibrary : kToolkitLibraries)
            if (strLine.find(pszLibrary) != std::string::npos)
                strFound += strLine + "\n";
    return strFound;
}

TEST(VelantroChordLibraries, TheProgramLinksNoToolkit)
{
    const std::string strCommand = "ldd '" + ChordProgramPath() + "'";
    FILE* pPipe = ::popen(strCommand.c_str(), "r");
    ASSERT_NE(pPipe, nullptr);
    std::string strOut;
    char szBuffer[4096];
    for (std::size_t n; (n = std::fread(szBuffer, 1, sizeof szBuffer, pPipe)) > 0;)
        strOut.append(szBuffer, n);
    ASSERT_EQ(::pclose(pPipe), 0) << strOut;
    EXPECT_NE(strOut.find("libcairo"), std::string::npos) << strOut;
    EXPECT_EQ(ToolkitLibrariesIn(strOut), "");
}

TEST(VelantroChordLibraries, NoCommandLoadsTheToolkit)
{
    CScratchDir dir;
    dir.Write("velantro.txt", kTestBook);
    const std::vector<std::vector<std::string>> commands = {
        {"list"}, {"show", "C"}, {"name", "x32010"}, {"chordpro", "export", "C"},
        {"check", dir.File("velantro.txt")}, {"render", "C", "-o", dir.File("c.png")},
    };
    for (std::vector<std::string> args : commands)
    {
        const std::string strCommand = args.front();
        args.insert(args.begin(), {"--library", dir.File("velantro.txt")});
        const CProgramRun run = RunChordProgram(args, {{"LD_DEBUG", "libs"}});
        EXPECT_EQ(run.nStatus, 0) << strCommand;
        EXPECT_NE(run.strErr.find("libc.so"), std::string::npos) << strCommand << ": the loader told nothing";
        EXPECT_EQ(ToolkitLibrariesIn(run.strErr), "") << strCommand;
    }
}

} // namespace
