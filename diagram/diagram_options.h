// SPDX-License-Identifier: MIT
#pragma once

#include <string_view>
#include <vector>

// How a chord diagram is drawn. The default is the pocket diagram as it has always been.
enum class EDiagramStyle
{
    Pocket,   // small black dots, no fingers
    Songbook, // finger numbers in the dots, barres as bars, a nut that stands out
};

// The row of labels the songbook style may draw under the strings.
enum class EDiagramLabels
{
    None,
    Fingers,   // 1 to 4 under each stopped string
    Notes,     // the note each string sounds, spelled for the chord: C E G
    Intervals, // each note's interval above the root: R 3 5 b7
};

struct SDiagramOptions
{
    EDiagramStyle m_eStyle = EDiagramStyle::Pocket;
    EDiagramLabels m_eLabels = EDiagramLabels::None; // drawn in the songbook style only
    int m_nCapo = 0;                                 // above 0: "capo k" beside the nut
    bool m_bLeftHanded = false;                      // the board mirrored, the text not
    // The open pitches (MIDI) the notes and intervals are counted from, lowest string
    // first, the capo on; empty for the guitar in standard tuning.
    std::vector<int> m_openPitches;

    bool operator==(const SDiagramOptions&) const = default;
};

// The options' names as the command line and the menus give them: "pocket", "songbook";
// "none", "fingers", "notes", "intervals". False for any other word.
bool ParseDiagramStyle(std::string_view strName, EDiagramStyle& eStyle);
bool ParseDiagramLabels(std::string_view strName, EDiagramLabels& eLabels);
