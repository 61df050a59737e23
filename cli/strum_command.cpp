// SPDX-License-Identifier: MIT
// velantro-chord strum NAME -o FILE.wav|FILE.flac|FILE.ogg: the strum as the program
// plays it, as a sound file.
#include "command.h"

#include "audio/wave_out.h"
#include "strum_request.h"
#include "strum.h"
#include "voice_names.h"

namespace
{

const std::vector<std::string> kFormats = SoundFileExtensions();

class CStrumCommand final : public CCommand
{
public:
    CLI::App* AddTo(CLI::App& app) override
    {
        CLI::App* pCommand = app.add_subcommand(
            "strum", "Write the strum as the program plays it, mono at " + std::to_string(kWaveOutSampleRate) +
                         " Hz (a modelled voice 16-bit at " + std::to_string(kModelledFileRate) +
                         " Hz): 8-bit WAV, lossless FLAC or Ogg Vorbis");
        m_chord.AddWithFretsTo(pCommand);
        pCommand
            ->add_option("-o,--output", m_strOutput,
                         "The sound file to write: FILE.wav, FILE.flac or FILE.ogg, or - for standard output")
            ->required();
        AddChoiceOption(pCommand, "--format", m_strFormat, kFormats,
                        "The sound's format on standard output, a device or a pipe (default: wav); a file's is its extension");
        AddStrumGapOption(pCommand, m_nGapMs);
        AddVoiceOption(pCommand, m_strVoice);
        return pCommand;
    }

    CCommandResult Run(CCommandContext& context) override
    {
        std::string strFormat;
        if (CCommandResult result = ChooseOutputFormat(m_strOutput, m_strFormat, kFormats, strFormat); result.nStatus != 0)
            return result;
        SStrumRequest request;
        if (CCommandResult result = PrepareStrum(context, m_chord, m_strVoice, request); result.nStatus != 0)
            return result;
        std::string strBytes;
        if (const std::string strError =
                request.m_pSound->EncodeStrum(*request.m_pChord, *request.m_pInstrument, m_strVoice, m_nGapMs,
                                              SoundFormatForExtension(strFormat), strBytes);
            !strError.empty())
            return CCommandResult::Failure(strError);
        return context.WriteOutput(m_strOutput, strBytes);
    }

private:
    CChordArguments m_chord;
    std::string m_strOutput;
    std::string m_strFormat;
    int m_nGapMs = static_cast<int>(kStrumGap.count());
    std::string m_strVoice = kPocketVoice;
};

const CCommandRegistration registration(40, [] { return std::make_unique<CStrumCommand>(); });

} // namespace
