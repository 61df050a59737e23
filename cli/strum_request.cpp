// SPDX-License-Identifier: MIT
#include "strum_request.h"

#include "command.h"
#include "voice_names.h"

CCommandResult PrepareStrum(CCommandContext& context, const CChordArguments& chord, const std::string& strVoice,
                            SStrumRequest& request)
{
    std::string strError;
    request.m_pChord = context.FindChord(chord, &strError);
    if (!request.m_pChord)
        return CCommandResult::Failure(strError);
    request.m_pInstrument = context.GetInstrument(&strError);
    if (!request.m_pInstrument)
        return CCommandResult::Failure(strError);
    if (const std::string strProblem = VoiceProblem(strVoice, *request.m_pInstrument); !strProblem.empty())
        return CCommandResult::Failure(strProblem, 2);
    request.m_pSound = MakeSoundMaker(strError);
    if (!request.m_pSound)
        return CCommandResult::Failure(strError);
    return {};
}
