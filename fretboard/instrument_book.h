// SPDX-License-Identifier: MIT
#pragma once

#include "instrument.h"

#include <string>
#include <string_view>

// The text of a shape table built in from data/<strName>.txt ("ukulele_shapes"), or null.
const char* GetShapeTableText(std::string_view strName);

// An instrument's chord book as tuned, capo and all, from the built-in spelling table and
// the instrument's own shape table (none where players have no standard shapes).
std::string GenerateInstrumentBook(const theory::SInstrument& instrument);
