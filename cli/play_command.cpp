// SPDX-License-Identifier: MIT
// velantro-chord play NAME: the strum through the sound device.
#include "command.h"

#include "sound_maker.h"
#include "strum.h"
#include "voice_names.h"

namespace
{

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
        std::string strError;
        const CChord* pChord = context.FindChord(m_chord, &strError);
        if (!pChord)
            return CCommandResult::Failure(strError);
        const theory::SInstrument* pInstrument = context.GetInstrument(&strError);
        if (!pInstrument)
            return CCommandResult::Failure(strError);
        if (const std::string strProblem = VoiceProblem(m_strVoice, *pInstrument); !strProblem.empty())
            return CCommandResult::Failure(strProblem, 2);
        const std::unique_ptr<CSoundMaker> pSound = MakeSoundMaker(strError);
        if (pSound)
            strError = pSound->Play(*pChord, *pInstrument, m_strVoice, m_nGapMs);
        return strError.empty() ? CCommandResult{} : CCommandResult::Failure(strError);
    }

private:
    CChordArguments m_chord;
    int m_nGapMs = static_cast<int>(kStrumGap.count());
    std::string m_strVoice = kPocketVoice;
};

const CCommandRegistration registration(50, [] { return std::make_unique<CPlayCommand>(); });

} // namespace
