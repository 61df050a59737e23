// SPDX-License-Identifier: MIT
#include "chord_program.h"

#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

const char kTestBook[] = "# test book\n"
                         "C;C;0;-1,3,2,0,1,0\n"
                         "C;C (3fr);3;-1,1,3,3,3,1\n"
                         "C;C (8fr);8;1,3,3,2,1,1\n"
                         "C;Cm7;0;-1,3,1,3,1,-1\n"
                         "C;Cmaj7;0;-1,3,2,0,0,0\n"
                         "C;Csus4;0;-1,3,3,0,1,1\n"
                         "C;Caug;0;-1,3,2,1,1,0\n"
                         "C;Cdim;0;-1,3,4,5,4,-1\n"
                         "C;Cdim7;0;-1,3,4,2,4,2\n"
                         "C;Cm7b5;0;-1,3,4,3,4,-1\n"
                         "C;Cmmaj7;0;-1,3,1,0,0,3\n"
                         "C#;C#;0;-1,4,3,1,2,1\n"
                         "C#;C#m7 (4fr);4;-1,1,3,1,2,1\n"
                         "Eb;Ebm;0;-1,-1,1,3,4,2\n"
                         "E;E;0;0,2,2,1,0,0\n";

std::string ReadAll(const std::string& strPath)
{
    std::ifstream in(strPath, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::vector<std::string> Lines(const std::string& strText)
{
    std::vector<std::string> lines;
    std::istringstream in(strText);
    for (std::string strLine; std::getline(in, strLine);)
        lines.push_back(strLine);
    return lines;
}

std::string ChordProgramPath()
{
    return VELANTRO_CHORD_EXE;
}

std::vector<std::string> ChordModulePaths()
{
    return {VELANTRO_CHORD_DRAWING, VELANTRO_CHORD_SOUND};
}

std::string PlaceChordProgram(const std::string& strDir, bool bWithModules)
{
    // Each file at its place relative to the program's directory.
    const std::filesystem::path built = std::filesystem::path(ChordProgramPath()).parent_path();
    std::vector<std::string> files{ChordProgramPath()};
    if (bWithModules)
        for (const std::string& strModule : ChordModulePaths())
            files.push_back(strModule);
    for (const std::string& strFile : files)
    {
        const std::filesystem::path copy = std::filesystem::path(strDir) / std::filesystem::relative(strFile, built);
        std::filesystem::create_directories(copy.parent_path());
        std::error_code error;
        std::filesystem::create_hard_link(strFile, copy, error);
        if (error)
            std::filesystem::copy_file(strFile, copy);
    }
    return (std::filesystem::path(strDir) / std::filesystem::path(ChordProgramPath()).filename()).string();
}

CProgramRun RunChordProgram(const std::vector<std::string>& args, const std::map<std::string, std::string>& env,
                            const std::string& strInput)
{
    return RunProgramAt(ChordProgramPath(), args, env, strInput);
}

CProgramRun RunProgramAt(const std::string& strProgramPath, const std::vector<std::string>& args,
                         const std::map<std::string, std::string>& env, const std::string& strInput)
{
    CScratchDir output;
    const std::string strIn = output.File("in");
    const std::string strOut = output.File("out");
    const std::string strErr = output.File("err");
    output.Write("in", strInput);
    CProgramRun run;
    const pid_t nPid = ::fork();
    if (nPid == 0)
    {
        const int fdIn = ::open(strIn.c_str(), O_RDONLY);
        const int fdOut = ::open(strOut.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        const int fdErr = ::open(strErr.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        ::dup2(fdIn, 0);
        ::dup2(fdOut, 1);
        ::dup2(fdErr, 2);
        for (const auto& [strName, strValue] : env)
            ::setenv(strName.c_str(), strValue.c_str(), 1);
        std::vector<char*> argv;
        std::string strProgram = strProgramPath;
        argv.push_back(strProgram.data());
        std::vector<std::string> copies(args);
        for (std::string& strArg : copies)
            argv.push_back(strArg.data());
        argv.push_back(nullptr);
        ::execv(strProgram.c_str(), argv.data());
        ::_exit(127);
    }
    int nWaitStatus = 0;
    if (nPid > 0 && ::waitpid(nPid, &nWaitStatus, 0) == nPid)
        run.nStatus = WIFEXITED(nWaitStatus) ? WEXITSTATUS(nWaitStatus) : 128 + WTERMSIG(nWaitStatus);
    run.strOut = ReadAll(strOut);
    run.strErr = ReadAll(strErr);
    return run;
}
