// SPDX-License-Identifier: MIT
#include "chordpro_chord.h"

std::wstring BaseFretLabel(std::int32_t nPosition)
{
    return std::to_wstring(nPosition) + L"fr";
}
