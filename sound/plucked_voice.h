// SPDX-License-Identifier: MIT
#pragma once

#include <string_view>

// The modelled plucked-string voices, as data: how long a string rings, how fast its
// highs die, where it is plucked, how stiff it is and how its body resonates.
struct SBodyMode
{
    double m_dFrequency; // Hz
    double m_dQ;
    double m_dGain; // of the resonance added to the string's own sound
};

struct SPluckedVoice
{
    const char* m_pszName;
    const wchar_t* m_pszInstrument; // the instrument it plays, as theory::FindInstrument names it
    // Time for the fundamental to fall 60 dB, in seconds, for a string of 100 Hz; other
    // strings ring (100 Hz / f)^m_dRingSlope times as long.
    double m_dRing100;
    double m_dRingSlope;
    // Extra decay rate of a partial at F Hz, m_dHighLoss * F^2 per second: the tone darkens.
    double m_dHighLoss;
    double m_dPickCutoff;    // Hz: the brightness of the pluck itself
    double m_dPluckPosition; // fraction of the string's length from the bridge
    double m_dStiffness;     // inharmonicity coefficient B: partial k sounds k f sqrt(1 + B k^2)
    int m_nCourseStrings;    // 2 for a course of two strings
    double m_dCourseBeat;    // Hz between a course's strings: how fast they beat
    SBodyMode m_body[3];
    double m_dLevel; // peak of a pluck, full scale 1
};

inline constexpr SPluckedVoice kPluckedVoices[] = {
    {"steel", L"guitar", 9.0, 0.6, 6.0e-6, 6500.0, 0.13, 1.0e-4, 1, 0.0,
     {{102.0, 12.0, 0.5}, {205.0, 10.0, 0.35}, {410.0, 8.0, 0.2}}, 0.33},
    {"nylon", L"guitar", 4.5, 0.6, 1.4e-5, 3200.0, 0.18, 2.5e-5, 1, 0.0,
     {{96.0, 10.0, 0.6}, {195.0, 9.0, 0.35}, {390.0, 8.0, 0.15}}, 0.36},
    {"ukulele", L"ukulele", 3.4, 0.6, 1.6e-5, 3600.0, 0.16, 2.0e-5, 1, 0.0,
     {{265.0, 9.0, 0.5}, {480.0, 8.0, 0.3}, {900.0, 6.0, 0.15}}, 0.36},
    {"mandolin", L"mandolin", 4.0, 0.6, 7.0e-6, 7000.0, 0.1, 6.0e-5, 2, 0.25,
     {{350.0, 10.0, 0.4}, {700.0, 8.0, 0.3}, {1300.0, 6.0, 0.15}}, 0.17},
    {"bass", L"bass", 5.5, 0.5, 2.4e-5, 2200.0, 0.2, 2.0e-4, 1, 0.0,
     {{60.0, 6.0, 0.2}, {120.0, 6.0, 0.1}, {240.0, 6.0, 0.05}}, 0.39},
};

// The modelled voice of that name, or null.
const SPluckedVoice* FindPluckedVoice(std::string_view strName);

// The frequency of a pitch counted as MIDI numbers count (69 is A4, 440 Hz) in equal
// temperament; fractions of a semitone are allowed.
double EqualTemperedFrequency(double dPitch);
