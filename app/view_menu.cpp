// SPDX-License-Identifier: MIT
#include "view_menu.h"

#include "resource.h"

#include <instrument.h>
#include <plucked_voice.h>
#include "windows/menu.h"
#include "windows/wnd.h"

#include <algorithm>
#include <iterator>

namespace
{

// Opens the View menu with the current choices checked and translates its command ids into voices,
// labels, tunings and capo frets. The same translation serves both directions: TrackViewMenu runs
// the ids through the ...OfCommand functions and checks those whose result equals the current
// choice, so check marks and chosen commands cannot disagree. Labels, tunings and capos are found
// by an id's distance from the first of its range, which is why the ranges are asserted at compile
// time. FittingScale stands apart and only does arithmetic.
struct SVoiceCommand
{
    UINT nCommand;
    const char* pszVoice; // null: the pocket voice
};

constexpr SVoiceCommand kVoiceCommands[] = {
    {ID_VIEW_VOICE_POCKET, nullptr},
    {ID_VIEW_VOICE_STEEL, "steel"},
    {ID_VIEW_VOICE_NYLON, "nylon"},
};

constexpr EDiagramLabels kLabelsByCommand[] = {EDiagramLabels::None, EDiagramLabels::Fingers,
                                              EDiagramLabels::Notes, EDiagramLabels::Intervals};
static_assert(ID_VIEW_LABELS_INTERVALS - ID_VIEW_LABELS_NONE + 1 == std::size(kLabelsByCommand));

// The guitar's tunings of theory's presets, in the menu's order.
constexpr std::wstring_view kTuningsByCommand[] = {L"standard", L"drop-d",         L"dadgad",
                                                   L"open-g",   L"open-d",         L"open-e",
                                                   L"half-step-down", L"whole-step-down"};
static_assert(ID_VIEW_TUNING_LAST - ID_VIEW_TUNING_FIRST + 1 == std::size(kTuningsByCommand));
// The largest distance in the range is also the highest fret the menu offers, so it may not pass
// what theory accepts.
static_assert(ID_VIEW_CAPO_LAST - ID_VIEW_CAPO_FIRST <= theory::kMaxCapo);

// MF_BYCOMMAND finds items by id instead of position, so one call on the View popup also reaches
// those inside its submenus.
UINT Checked(bool bChecked)
{
    return MF_BYCOMMAND | (bChecked ? MF_CHECKED : MF_UNCHECKED);
}

} // namespace

void TrackViewMenu(CWnd* pOwner, const SViewChoices& choices)
{
    CMenu menu;
    if (!menu.LoadMenu(IDM_VIEW))
        return;
    CMenu* pPopup = menu.GetSubMenu(0);
    if (!pPopup)
        return;
    pPopup->CheckMenuItem(ID_VIEW_FIND_FRETS, Checked(choices.m_bFindByFrets));
    // Voices are compared by address, so m_pVoice must be null or a pointer that FindPluckedVoice
    // gives again for the same name.
    for (const SVoiceCommand& voice : kVoiceCommands)
        if (VoiceOfCommand(voice.nCommand) == choices.m_pVoice)
            pPopup->CheckMenuItem(voice.nCommand, Checked(true));
    const SDiagramOptions& diagram = choices.m_diagram;
    pPopup->CheckMenuItem(ID_VIEW_SONGBOOK, Checked(diagram.m_eStyle == EDiagramStyle::Songbook));
    for (UINT nCommand = ID_VIEW_LABELS_NONE; nCommand <= ID_VIEW_LABELS_INTERVALS; ++nCommand)
        pPopup->CheckMenuItem(nCommand, Checked(LabelsOfCommand(nCommand) == diagram.m_eLabels));
    pPopup->CheckMenuItem(ID_VIEW_LEFT_HANDED, Checked(diagram.m_bLeftHanded));
    for (UINT nCommand = ID_VIEW_TUNING_FIRST; nCommand <= ID_VIEW_TUNING_LAST; ++nCommand)
        pPopup->CheckMenuItem(nCommand, Checked(TuningOfCommand(nCommand) == choices.m_strTuning));
    for (UINT nCommand = ID_VIEW_CAPO_FIRST; nCommand <= ID_VIEW_CAPO_LAST; ++nCommand)
        pPopup->CheckMenuItem(nCommand, Checked(CapoOfCommand(nCommand) == diagram.m_nCapo));
    CPoint point;
    pOwner->ClientToScreen(&point);
    pPopup->TrackPopupMenu(TPM_LEFTALIGN, point.x, point.y, pOwner);
}

// Null is the answer for the pocket voice and also for an id that is no voice command; a caller
// that must tell them apart has to check the id first.
const SPluckedVoice* VoiceOfCommand(UINT nCommand)
{
    for (const SVoiceCommand& voice : kVoiceCommands)
        if (voice.nCommand == nCommand)
            return voice.pszVoice ? FindPluckedVoice(voice.pszVoice) : nullptr;
    return nullptr;
}

std::optional<EDiagramLabels> LabelsOfCommand(UINT nCommand)
{
    if (nCommand < ID_VIEW_LABELS_NONE || nCommand > ID_VIEW_LABELS_INTERVALS)
        return std::nullopt;
    return kLabelsByCommand[nCommand - ID_VIEW_LABELS_NONE];
}

std::wstring_view TuningOfCommand(UINT nCommand)
{
    // The check keeps the index inside the table. ID_VIEW_TUNING_FIRST + 1 gives index 1,
    // "drop-d"; the view refers to a literal and stays valid.
    if (nCommand < ID_VIEW_TUNING_FIRST || nCommand > ID_VIEW_TUNING_LAST)
        return {};
    return kTuningsByCommand[nCommand - ID_VIEW_TUNING_FIRST];
}

std::optional<int> CapoOfCommand(UINT nCommand)
{
    // Out of range is an empty optional and not 0, because 0 is a real choice: no capo.
    if (nCommand < ID_VIEW_CAPO_FIRST || nCommand > ID_VIEW_CAPO_LAST)
        return std::nullopt;
    return static_cast<int>(nCommand - ID_VIEW_CAPO_FIRST);
}

int FittingScale(int nWidth, int nHeight, int nContentWidth, int nContentHeight)
{
    if (nContentWidth <= 0 || nContentHeight <= 0)
        return 1;
    // Whole-number division rounds down, so the scaled content never exceeds the area unless the
    // scale of 1 is already too large. Content of 240 x 320 in 500 x 700 gives min(2, 2) = 2, in
    // 500 x 600 min(2, 1) = 1, and in 200 x 200 the 0 is raised to 1.
    return std::max(1, std::min(nWidth / nContentWidth, nHeight / nContentHeight));
}
