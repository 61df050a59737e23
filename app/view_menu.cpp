// SPDX-License-Identifier: MIT
#include "view_menu.h"

#include "resource.h"

#include <plucked_voice.h>
#include "windows/menu.h"
#include "windows/wnd.h"

#include <algorithm>

namespace
{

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

} // namespace

void TrackViewMenu(CWnd* pOwner, const SViewChoices& choices)
{
    CMenu menu;
    if (!menu.LoadMenu(IDM_VIEW))
        return;
    CMenu* pPopup = menu.GetSubMenu(0);
    if (!pPopup)
        return;
    pPopup->CheckMenuItem(ID_VIEW_FIND_FRETS, MF_BYCOMMAND | (choices.m_bFindByFrets ? MF_CHECKED : MF_UNCHECKED));
    for (const SVoiceCommand& voice : kVoiceCommands)
        if (VoiceOfCommand(voice.nCommand) == choices.m_pVoice)
            pPopup->CheckMenuItem(voice.nCommand, MF_BYCOMMAND | MF_CHECKED);
    CPoint point;
    pOwner->ClientToScreen(&point);
    pPopup->TrackPopupMenu(TPM_LEFTALIGN, point.x, point.y, pOwner);
}

const SPluckedVoice* VoiceOfCommand(UINT nCommand)
{
    for (const SVoiceCommand& voice : kVoiceCommands)
        if (voice.nCommand == nCommand)
            return voice.pszVoice ? FindPluckedVoice(voice.pszVoice) : nullptr;
    return nullptr;
}

int FittingScale(int nWidth, int nHeight, int nContentWidth, int nContentHeight)
{
    if (nContentWidth <= 0 || nContentHeight <= 0)
        return 1;
    return std::max(1, std::min(nWidth / nContentWidth, nHeight / nContentHeight));
}
