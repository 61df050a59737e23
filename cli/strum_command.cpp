// SPDX-License-Identifier: MIT
// velantro-chord strum NAME -o FILE.wav: the strum as the program plays it, as a file.
#include "command.h"

#include "audio/wave_out.h"
#include "strum.h"
#include "strum_wave.h"

namespace
{

class CStrumCommand final : public CCommand
{
public:
    CLI::App* AddTo(CLI::App& app) override
    {
        CLI::App* pCommand = app.add_subcommand(
            "strum", "Write the strum as the program plays it: 8-bit mono WAV at " +
                         std::to_string(kWaveOutSampleRate) + " Hz");
        m_chord.AddTo(pCommand);
        pCommand->add_option("-o,--output", m_strOutput, "The WAV file to write")->required();
        AddStrumGapOption(pCommand, m_nGapMs);
        return pCommand;
    }

    CCommandResult Run(CCommandContext& context) override
    {
        std::string strError;
        const CChord* pChord = context.FindChord(m_chord, &strError);
        if (!pChord)
            return CCommandResult::Failure(strError);
        if (strError = WriteWave(MixStrum(*pChord, m_nGapMs), m_strOutput); !strError.empty())
            return CCommandResult::Failure(strError);
        return {};
    }

private:
    CChordArguments m_chord;
    std::string m_strOutput;
    int m_nGapMs = static_cast<int>(kStrumGap.count());
};

const CCommandRegistration registration(40, [] { return std::make_unique<CStrumCommand>(); });

} // namespace
