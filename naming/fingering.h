// SPDX-License-Identifier: MIT
#pragma once

#include "chord.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// A fingering as the chord book holds one: a position and one fret per string slot
// (slot 0 the high E string), read the way the chord book's lines are read.
struct SFingering
{
    static constexpr std::int32_t kMuted = -1;

    std::int32_t m_nPosition = 0;
    std::int32_t m_nFret[CChord::kStringCount] = {kMuted, kMuted, kMuted, kMuted, kMuted, kMuted};
};

// One string that sounds, with the note-table index of the pitch model.
struct SSoundedNote
{
    int m_nSlot = 0;
    std::int32_t m_nFret = 0;
    int m_nNoteIndex = 0;
};

// Reads six frets from the low E string: "x32010", "x,3,2,0,1,0" or "-1,3,2,0,1,0".
// x (or any negative fret) mutes a string; frets of 10 and above need the comma form.
// False with strError set when the text is not six frets or a fret sounds no note.
bool ParseFingering(std::wstring_view strFrets, std::int32_t nPosition, SFingering& fingering,
                    std::wstring& strError);

SFingering FingeringOf(const CChord& chord);

// The frets from the low E string, compact ("x32010") unless a fret needs two digits.
std::wstring FormatFingering(const SFingering& fingering);

// The strings that sound, lowest string first.
std::vector<SSoundedNote> SoundedNotes(const SFingering& fingering);
