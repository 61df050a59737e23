// SPDX-License-Identifier: MIT
#pragma once

#include "chord_shape_table.h"
#include "chord_type_table.h"

#include <optional>

// The start that the chord book tools share, run as
// `tool <chord_types.txt> <chord_shapes.txt> <velantro.txt>`: answers --help with the
// usage and strPurpose, refuses any other count of arguments, and reads the two
// tables. The exit status when the tool is done already (help, a usage error, a table
// that cannot be read), else empty.
std::optional<int> ReadToolTables(int argc, char** argv, const char* pszTool, const char* pszPurpose,
                                  CChordTypeTable& types, CChordShapeTable& shapes);
