// SPDX-License-Identifier: MIT
// velantro-chord play NAME: the strum through the sound device.
#include "command.h"

#include "core/message_box.h"
#include "pitch_model.h"
#include "string_voice.h"
#include "strum.h"
#include "strum_wave.h"
#include "audio/wave_out.h"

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

        // The window's own voices and strum, with nothing to light.
        double noteTable[pitch::kNoteTableSize] = {};
        std::int32_t tuning[CChord::kStringCount] = {};
        double stringFreq[CChord::kStringCount] = {};
        CStringVoice* voices[CChord::kStringCount] = {};
        pitch::InitPitchTables(noteTable, tuning);
        // A voice that finds no device says so in a box; the failure is reported here instead.
        const MessageBoxHandler previous = SetMessageBoxHandler([](const std::wstring&) {});
        pitch::UpdateVoices(*pChord, noteTable, tuning, stringFreq, voices);
        SetMessageBoxHandler(previous);
        bool bOpened = true;
        for (const CStringVoice* pVoice : voices)
            if (pVoice && !pVoice->GetDevice())
                bOpened = false;
        if (bOpened)
        {
            StrumChord(
                voices, stringFreq, [](unsigned) {},
                [](StrumClock::time_point deadline) { std::this_thread::sleep_until(deadline); },
                std::chrono::milliseconds(m_nGapMs));
            // The last string's tone lasts kSampleCount samples from its start.
            const WAVEFORMATEX format = CStringVoice::GetVoiceFormat();
            std::this_thread::sleep_for(std::chrono::milliseconds(1000 * CStringVoice::kSampleCount /
                                                                  static_cast<int>(format.nSamplesPerSec) + 50));
        }
        DestroyVoices(voices);
        if (!bOpened)
            return CCommandResult::Failure("the sound device could not be opened");
        return {};
    }

private:
    CChordArguments m_chord;
    int m_nGapMs = static_cast<int>(kStrumGap.count());
};

const CCommandRegistration registration(50, [] { return std::make_unique<CPlayCommand>(); });

} // namespace
