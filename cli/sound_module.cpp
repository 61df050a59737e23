// SPDX-License-Identifier: MIT
// The sound module: strum's files and play's device, over libsndfile and SDL2.
#include "sound_maker.h"

#include "audio/wave_out.h"
#include "modelled_strum.h"
#include "plucked_strum_stream.h"
#include "sound_file.h"
#include "string_voices.h"
#include "strum.h"
#include "strum_wave.h"

#include <chrono>
#include <cstdio>
#include <thread>

namespace
{

class CSoundModule final : public CSoundMaker
{
public:
    // The sound output's events are told on the terminal.
    CSoundModule()
        : m_outputEvents(GetWaveOutEvents(),
                         [](const CWaveOutEvent& event) { std::fprintf(stderr, "%s\n", event.strText.c_str()); })
    {
    }

    std::string EncodeStrum(const CChord& chord, const theory::SInstrument& instrument, const std::string& strVoice,
                            int nGapMs, ESoundFormat eFormat, std::string& strBytes) override
    {
        if (const SPluckedVoice* pVoice = FindPluckedVoice(strVoice))
            return EncodeSound(RenderModelledStrum(*pVoice, chord, instrument, std::chrono::milliseconds(nGapMs)),
                               kModelledFileRate, eFormat, strBytes);
        return EncodeSound(MixStrum(chord, instrument, nGapMs), eFormat, strBytes);
    }

    std::string Play(const CChord& chord, const theory::SInstrument& instrument, const std::string& strVoice,
                     int nGapMs) override
    {
        if (waveOutGetNumDevs() == 0)
            return "no sound device to play on";
        const SPluckedVoice* pVoice = FindPluckedVoice(strVoice);
        if (!(pVoice ? PlayModelled(*pVoice, chord, instrument, nGapMs) : PlayPocket(chord, instrument, nGapMs)))
            return "the sound device could not be opened";
        if (IsOutputDeviceLost())
            return "the sound device was lost while the chord played";
        return std::string();
    }

private:
    // The pocket voice; false when the device would not open.
    static bool PlayPocket(const CChord& chord, const theory::SInstrument& instrument, int nGapMs)
    {
        // The window's own voices and strum, tuned as the window tunes them, with nothing
        // to light. A voice that finds no device is told of below, not by the voice's own
        // event.
        CStringVoices strings;
        strings.SetInstrument(instrument);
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
                std::chrono::milliseconds(nGapMs));
            // The last string's tone lasts kSampleCount samples from its start.
            const WAVEFORMATEX format = CStringVoice::GetVoiceFormat();
            std::this_thread::sleep_for(std::chrono::milliseconds(1000 * CStringVoice::kSampleCount /
                                                                  static_cast<int>(format.nSamplesPerSec) + 50));
        }
        return bOpened;
    }

    // A modelled voice, made at the device's own rate and mixed there, sample-exact.
    static bool PlayModelled(const SPluckedVoice& voice, const CChord& chord, const theory::SInstrument& instrument,
                             int nGapMs)
    {
        CPluckedStrumStream stream(voice, chord.GetStringCount(),
                                   ModelledPlucks(chord, instrument, std::chrono::milliseconds(nGapMs)));
        if (WaveOutStartStream(&stream) != MMSYSERR_NOERROR)
            return false;
        while (WaveOutIsStreamPlaying(&stream) && !IsOutputDeviceLost())
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        WaveOutStopStream(&stream);
        return true;
    }

    CEventListening<CWaveOutEvent> m_outputEvents;
};

} // namespace

VELANTRO_MODULE_ENTRY CSoundMaker* VELANTRO_SOUND_ENTRY()
{
    return new CSoundModule;
}
