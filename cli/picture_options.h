// SPDX-License-Identifier: MIT
#pragma once

#include "command.h"
#include "diagram_render.h"

#include <istream>
#include <string>
#include <vector>

// What the drawing commands (render, sheet) share on their command lines.

// How each diagram is drawn: --highlight. The options of SDiagramOptions (style, labels,
// capo, hand) and of instruments join here, for render and sheet alike.
void AddPictureOptions(CLI::App* pCommand, SPictureOptions& options);

// The picture formats by their file extensions, PNG first (the default).
const std::vector<std::string>& PictureFormatNames();
EPictureFormat PictureFormatNamed(const std::string& strName);

// The chord names of the command line, where "-" stands for the lines of input (empty
// lines skipped). A usage failure when input gives no name.
CCommandResult ReadNames(const std::vector<std::string>& args, std::istream& input, std::vector<std::string>& names);
