// SPDX-License-Identifier: MIT
#pragma once

#include "sound_maker.h"

#include <memory>
#include <string>

class CChord;
class CCommandContext;
struct CChordArguments;
struct CCommandResult;

// What strum and play need before they sound a chord: the chord, the instrument, a voice
// that instrument takes, and the sound module.
struct SStrumRequest
{
    const CChord* m_pChord = nullptr;
    const theory::SInstrument* m_pInstrument = nullptr;
    std::unique_ptr<CSoundMaker> m_pSound;
};

// Fills request, or fails saying which part is missing (a voice the instrument cannot
// take is a usage failure, status 2).
CCommandResult PrepareStrum(CCommandContext& context, const CChordArguments& chord, const std::string& strVoice,
                            SStrumRequest& request);
