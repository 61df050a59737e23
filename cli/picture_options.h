// SPDX-License-Identifier: MIT
#pragma once

#include "command.h"
#include "diagram_render.h"

#include <istream>
#include <string>
#include <vector>

// What the drawing commands (render, sheet, and show in the terminal) share on their
// command lines.

// --style pocket|songbook and --labels fingers|notes|intervals, into options.
void AddDiagramStyleOptions(CLI::App* pCommand, SDiagramOptions& options);

// The style and labels given, with the instrument, the capo and the hand of the global
// options: the diagram drawn from the capo as its nut, saying "capo k", mirrored for the
// left hand, its notes those of the instrument's strings, which are named by their notes
// when they are not the standard guitar's.
SDiagramOptions InstrumentDiagramOptions(const SDiagramOptions& style, CCommandContext& context);

// How each diagram of a picture is drawn: --highlight (as given, into strHighlight),
// --style and --labels.
void AddPictureOptions(CLI::App* pCommand, SPictureOptions& options, std::string& strHighlight);
// The picture options with the instrument's: its diagram options as InstrumentDiagramOptions
// gives them, the strings lit of strHighlight; a usage failure for a string it has not.
CCommandResult InstrumentPictureOptions(SPictureOptions& options, const std::string& strHighlight,
                                        CCommandContext& context);

// The picture formats by their file extensions, PNG first (the default).
const std::vector<std::string>& PictureFormatNames();
EPictureFormat PictureFormatNamed(const std::string& strName);

