// SPDX-License-Identifier: MIT
#pragma once

#include "chord.h"
#include "pitch_model.h"
#include "strum.h"

#include <cstdint>
#include <string>

// The pitch state that the main dialog keeps, initialised as the dialog does and torn
// down as its close does.
class CDialogPitchState
{
public:
    CDialogPitchState() { pitch::InitPitchTables(m_noteTable, m_tuning); }
    virtual ~CDialogPitchState() { DestroyVoices(m_voices); }

    CDialogPitchState(const CDialogPitchState&) = delete;
    CDialogPitchState& operator=(const CDialogPitchState&) = delete;

    // The user picks the chord of this library line.
    void Select(const std::wstring& strLine)
    {
        const CChord chord(strLine);
        pitch::UpdateVoices(chord, m_noteTable, m_tuning, m_stringFreq, m_voices);
    }

    double m_noteTable[pitch::kNoteTableSize] = {};
    std::int32_t m_tuning[CChord::kStringCount] = {};
    double m_stringFreq[CChord::kStringCount] = {};
    CStringVoice* m_voices[CChord::kStringCount] = {};
};
