// SPDX-License-Identifier: MIT
#pragma once

#include <diagram_options.h>
#include "windows/win_types.h"

#include <optional>
#include <string_view>

class CWnd;
struct SPluckedVoice;

// The View menu's choices, for this run of the program only: the window's scale, the
// finding of chords by frets, the voice the strings sound with (none: the pocket voice),
// how the diagram is drawn, the guitar's tuning (as theory's presets name it) and its
// capo (the diagram's).
struct SViewChoices
{
    bool m_bFindByFrets = false;
    const SPluckedVoice* m_pVoice = nullptr;
    SDiagramOptions m_diagram;
    std::wstring_view m_strTuning;
};

// Opens the View menu at pOwner's client origin with the choices checked; the chosen
// command reaches pOwner before this returns.
void TrackViewMenu(CWnd* pOwner, const SViewChoices& choices);

// The modelled voice that a voice command of the menu chooses; null for the pocket voice.
const SPluckedVoice* VoiceOfCommand(UINT nCommand);

// The row of labels that a command of View, Labels chooses; empty for any other command.
std::optional<EDiagramLabels> LabelsOfCommand(UINT nCommand);
// The guitar's tuning that a command of View, Tuning chooses, by its preset's name
// ("drop-d"); empty for any other command.
std::wstring_view TuningOfCommand(UINT nCommand);
// The capo's fret that a command of View, Capo chooses, 0 for none; empty for any other.
std::optional<int> CapoOfCommand(UINT nCommand);

// The largest whole scale, 1 at least, at which a layout of nContentWidth x
// nContentHeight fits an area of nWidth x nHeight.
int FittingScale(int nWidth, int nHeight, int nContentWidth, int nContentHeight);
