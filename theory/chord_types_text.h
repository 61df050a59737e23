// SPDX-License-Identifier: MIT
#pragma once

// The text of the chord book's spelling table (data/chord_types.txt), built in.
const char* GetChordTypesText();
