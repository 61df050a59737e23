// SPDX-License-Identifier: MIT
#pragma once

#include "chord.h"
#include "string_voices.h"
#include "strum.h"

#include <string>

// The voices and pitch state of the main dialog, which picks its chords as Select does
// and strums them with StrumChord.
class CDialogPitchState : public CStringVoices
{
public:
    // The user picks the chord of this library line.
    void Select(const std::wstring& strLine) { UpdateVoices(CChord(strLine)); }
};
