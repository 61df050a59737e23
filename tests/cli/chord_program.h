// SPDX-License-Identifier: MIT
#pragma once

#include "scratch_dir.h"

#include <map>
#include <string>
#include <vector>

// velantro-chord run to its end as a user runs it, with its output kept.
struct CProgramRun
{
    int nStatus = -1; // exit code, or 128 + the signal that ended it
    std::string strOut;
    std::string strErr;
};

// Runs the program with args; env sets variables on top of this process's own, and
// strInput is its standard input.
CProgramRun RunChordProgram(const std::vector<std::string>& args, const std::map<std::string, std::string>& env = {},
                            const std::string& strInput = std::string());
// The same for the program at strProgram, a copy of the one built.
CProgramRun RunProgramAt(const std::string& strProgram, const std::vector<std::string>& args,
                         const std::map<std::string, std::string>& env = {},
                         const std::string& strInput = std::string());
// The program built, as the tests run it.
std::string ChordProgramPath();
// The modules it opens from their directory beside itself: drawing, then sound.
std::vector<std::string> ChordModulePaths();
// A copy of the program in strDir, with its modules where it looks for them unless
// bWithModules is false; hard links where the file system allows. Its path.
std::string PlaceChordProgram(const std::string& strDir, bool bWithModules = true);

// The whole file's bytes; empty when it cannot be read.
std::string ReadAll(const std::string& strPath);
// The text's lines, without their line feeds.
std::vector<std::string> Lines(const std::string& strText);

// A small chord book of the tests' own: open, barre, muted and every type spelling.
extern const char kTestBook[];
