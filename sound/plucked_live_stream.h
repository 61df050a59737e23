// SPDX-License-Identifier: MIT
#pragma once

#include "audio/wave_stream.h"
#include "plucked_instrument.h"

#include <memory>
#include <mutex>
#include <vector>

// A modelled instrument that is plucked while it plays, at the output device's own rate:
// the user-interface thread hands each pluck over, the output's audio thread takes the
// plucks at the start of the next block it mixes. The stream leaves the output once it
// has rung out, and joins it again with the next pluck.
class CPluckedLiveStream final : public CWaveStream
{
public:
    CPluckedLiveStream(const SPluckedVoice& voice, int nStrings);
    // Leaves the output first: the audio thread no longer asks once this has begun.
    ~CPluckedLiveStream() override;
    CPluckedLiveStream(const CPluckedLiveStream&) = delete;
    CPluckedLiveStream& operator=(const CPluckedLiveStream&) = delete;

    // Plucks string nString (0 is the lowest) to sound dFrequency Hz. False when the
    // output has no device: the pluck is then dropped.
    bool Pluck(int nString, double dFrequency);

    const SPluckedVoice& GetVoice() const { return m_voice; }

    // On the audio thread.
    bool AddTo(float* pMix, std::size_t nFrames, int nRate) override;

private:
    struct SHandedPluck
    {
        int m_nString;
        double m_dFrequency;
    };

    const SPluckedVoice& m_voice;
    int m_nStrings;
    std::mutex m_mutex;
    std::vector<SHandedPluck> m_handed; // under m_mutex
    // The audio thread's own.
    std::vector<SHandedPluck> m_taken;
    std::unique_ptr<CPluckedInstrument> m_pInstrument;
    int m_nRate = 0;
    std::vector<float> m_block;
};
