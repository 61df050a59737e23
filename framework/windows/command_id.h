// SPDX-License-Identifier: MIT
#pragma once

#include "windows/win_types.h"

// wx refuses window and menu identifiers of 32767 and above, but the program's commands
// (32774, 32778, 32785, 0xE800, ...) lie there. Every identifier handed to wx passes
// through here: the low range keeps its number, the high range is folded into a band
// below 32767 that the program's own numbers (all under 0x4000) never reach.
constexpr int WxIdFromCommand(int nId)
{
    return (nId >= 0x7FFF && nId <= 0xFFFF) ? (0x4000 | (nId & 0x3FFF)) : nId;
}
