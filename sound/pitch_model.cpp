// SPDX-License-Identifier: MIT
#include "pitch_model.h"

#include <cstdint>

namespace pitch
{

const double kNoteTable[kNoteCount] = {
    164.81,  174.61,  185.00,  196.00,  207.65,  220.00,  233.08,  246.94,  261.63,  277.18,
    293.66,  311.13,  329.63,  349.23,  369.99,  392.00,  415.30,  440.00,  466.16,  493.88,
    523.25,  554.37,  587.33,  622.25,  659.26,  698.46,  739.99,  783.99,  830.61,  880.00,
    932.33,  987.77,  1046.50, 1108.73, 1174.66, 1244.51, 1318.51, 1396.91, 1479.98, 1567.98,
    1661.22, 1760.00, 1864.66, 1975.53, 2093.00, 2217.46, 2349.32, 2489.02, 2637.02, 2793.83,
    2959.96, 3135.96,
};

const std::int32_t kTuning[CChord::kStringCount] = {24, 19, 15, 10, 5, 0};

const int kAmplitude[CChord::kStringCount] = {60, 60, 60, 70, 80, 90};

int NoteIndex(std::int32_t nTuning, std::int32_t nFret, std::int32_t nPosition)
{
    if (nFret < 0)
        return -1;
    // An open string ignores the position; positions 0 and 1 both start at the nut.
    std::int64_t nIndex = nTuning;
    if (nFret > 0)
        nIndex += std::int64_t{nFret} + (nPosition > 0 ? std::int64_t{nPosition} - 1 : nPosition);
    return nIndex >= 0 && nIndex < kNoteCount ? static_cast<int>(nIndex) : -1;
}

} // namespace pitch
