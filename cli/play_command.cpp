// SPDX-License-Identifier: MIT
// velantro-chord play NAME: the strum through the sound device.
#include "command.h"

#include "audio/wave_out.h"
#include "modelled_strum.h"
#include "plucked_strum_stream.h"
#include "string_voices.h"
#include "strum.h"
#include "strum_wave.h"

#include <chrono>
#include <thread>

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
        if (waveOutGetNumDevs() == 0)
            return CCommandResult::Failure("no sound device to play on");
        const SPluckedVoice* pVoice = FindPluckedVoice(m_strVoice);
        if (!(pVoice ? PlayModelled(*pVoice, *pChord, *pInstrument) : PlayPocket(*pChord)))
            return CCommandResult::Failure("the sound device could not be opened");
        if (IsOutputDeviceLost())
            return CCommandResult::Failure("the sound device was lost while the chord played");
        return {};
    }

private:
    // The pocket voice; false when the device would not open.
    bool PlayPocket(const CChord& chord) const
    {
        // The window's own voices and strum, with nothing to light. A voice that finds no
        // device is told of below, not by the voice's own event.
        CStringVoices strings;
        strings.UpdateVoices(chord);
        bool bOpened = true;
        for (const auto& pVoice : strings.GetVoices())
            if (pVoice && !pVoice->GetDevice())
                bOpened = false;
        if (bOpened)
        {
            StrumChord(
                strings, [](unsigned) {},
                [](StrumClock::time_point deadline) { std::this_thread::sleep_until(deadline); },
                std::chrono::milliseconds(m_nGapMs));
            // The last string's tone lasts kSampleCount samples from its start.
            const WAVEFORMATEX format = CStringVoice::GetVoiceFormat();
            std::this_thread::sleep_for(std::chrono::milliseconds(1000 * CStringVoice::kSampleCount /
                                                                  static_cast<int>(format.nSamplesPerSec) + 50));
        }
        return bOpened;
    }

    // A modelled voice, made at the device's own rate and mixed there, sample-exact.
    bool PlayModelled(const SPluckedVoice& voice, const CChord& chord, const theory::SInstrument& instrument) const
    {
        CPluckedStrumStream stream(voice, chord.GetStringCount(),
                                   ModelledPlucks(chord, instrument, std::chrono::milliseconds(m_nGapMs)));
        if (WaveOutStartStream(&stream) != MMSYSERR_NOERROR)
            return false;
        while (WaveOutIsStreamPlaying(&stream) && !IsOutputDeviceLost())
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        WaveOutStopStream(&stream);
        return true;
    }

    CChordArguments m_chord;
    int m_nGapMs = static_cast<int>(kStrumGap.count());
    std::string m_strVoice = kPocketVoice;
};

const CCommandRegistration registration(50, [] { return std::make_unique<CPlayCommand>(); });

} // namespace
