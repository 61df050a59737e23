// SPDX-License-Identifier: MIT
// velantro-chord play NAME: the strum through the sound device.
#include "command.h"

#include "strum_request.h"
#include "strum.h"
#include "voice_names.h"

namespace
{

// Strums one chord on the sound device. AddTo binds the chord, the gap and the voice to the
// command line; after the parse, Run has PrepareStrum fill a request with the chord, the
// instrument and the sound object, and passes them to Play.
class CPlayCommand final : public CCommand
{
public:
    CLI::App* AddTo(CLI::App& app) override
    {
        CLI::App* pCommand = app.add_subcommand("play", "Strum a chord on the sound device");
        m_chord.AddWithFretsTo(pCommand);
        AddStrumGapOption(pCommand, m_nGapMs);
        AddVoiceOption(pCommand, m_strVoice);
        return pCommand;
    }

    CCommandResult Run(CCommandContext& context) override
    {
        SStrumRequest request;
        if (CCommandResult result = PrepareStrum(context, m_chord, m_strVoice, request); result.nStatus != 0)
            return result;
        // The request's pointers are followed untested, so this must stay behind the check of
        // PrepareStrum's result. Play reports by text, and an empty one means success.
        const std::string strError =
            request.m_pSound->Play(*request.m_pChord, *request.m_pInstrument, m_strVoice, m_nGapMs);
        return strError.empty() ? CCommandResult{} : CCommandResult::Failure(strError);
    }

private:
    CChordArguments m_chord;
    int m_nGapMs = static_cast<int>(kStrumGap.count());
    std::string m_strVoice = kPocketVoice;
};

const CCommandRegistration registration(50, [] { return std::make_unique<CPlayCommand>(); });

} // namespace
