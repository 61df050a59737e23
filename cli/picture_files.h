// SPDX-License-Identifier: MIT
#pragma once

#include "command.h"

#include <string>
#include <vector>

class CChord;

// A chord's name as a file name: letters, digits and - + # . _ as they are, any other
// character of the name (a slash, a space, a bracket, a quote) as _, runs of _ as one;
// never empty, never starting with a dot or a dash.
std::string SafeFileName(const std::wstring& strName);

// A file in strDirectory for each chord, named after it with the extension: a name the
// run has given already gets -2, -3 and so on, so that no picture replaces another of
// the same run. Fails when strDirectory is no directory.
CCommandResult PicturePaths(const std::string& strDirectory, const std::vector<const CChord*>& chords,
                            const std::string& strExtension, std::vector<std::string>& paths);
