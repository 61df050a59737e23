// SPDX-License-Identifier: MIT
// velantro-chord play NAME: the strum through the sound device.
#include "command.h"

#include "audio/wave_out.h"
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
        m_chord.AddTo(pCommand);
        AddStrumGapOption(pCommand, m_nGapMs);
        return pCommand;
    }

    CCommandResult Run(CCommandContext& context) override
    {
        std::string strError;
        const CChord* pChord = context.FindChord(m_chord, &strError);
        if (!pChord)
            return CCommandResult::Failure(strError);
        if (waveOutGetNumDevs() == 0)
            return CCommandResult::Failure("no sound device to play on");

        // The window's own voices and strum, with nothing to light. A voice that finds no
        // device is told of below, not by the voice's own event.
        CStringVoices strings;
        strings.UpdateVoices(*pChord);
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
        if (!bOpened)
            return CCommandResult::Failure("the sound device could not be opened");
        if (IsOutputDeviceLost())
            return CCommandResult::Failure("the sound device was lost while the chord played");
        return {};
    }

private:
    CChordArguments m_chord;
    int m_nGapMs = static_cast<int>(kStrumGap.count());
};

const CCommandRegistration registration(50, [] { return std::make_unique<CPlayCommand>(); });

} // namespace
