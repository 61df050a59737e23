// SPDX-License-Identifier: MIT
#pragma once

#include "audio/wave_out.h"

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

// What a voice tells on its own: no output device opened for it. Every voice would say
// the same, so only the first one of a session tells.
struct CVoiceEvent
{
    std::int32_t nOpenCount; // the successful opens of the voice's device: 0
    std::wstring strText;    // "cnt = " and that count
};

// The sound of one string: 5000 synthesized 8-bit samples (0.45 s) that fade out
// linearly, their wave header and an output handle of the voice's own, on which the
// tone can be started again and again.
class CStringVoice
{
public:
    static constexpr std::int32_t kLeadingBytes = 44; // never written, never played
    static constexpr std::int32_t kSampleCount = 5000;

    CStringVoice(double dFrequency, int nAmplitude);
    virtual ~CStringVoice();

    CStringVoice(const CStringVoice&) = delete;
    CStringVoice& operator=(const CStringVoice&) = delete;

    // Rewrites the samples in place; the header and the output handle stay as they are.
    void Synthesize(double dFrequency, int nAmplitude);
    // The kSampleCount samples a voice of this format, frequency and amplitude plays, into
    // pSamples; needs no output device.
    static void SynthesizeSamples(const WAVEFORMATEX& format, double dFrequency, int nAmplitude, BYTE* pSamples);
    // Restarts the tone from its first sample; the header, or null when the output refused it.
    WAVEHDR* Play();
    // When the tone last started, on the output's clock: a tone written t after that time
    // is heard t after this one. Empty while the output does not know yet.
    std::optional<std::chrono::steady_clock::time_point> GetStartTime() const;
    void OpenDevice();
    void InitFormat();
    // The output format of every voice: 8-bit unsigned mono PCM at the output's rate.
    static WAVEFORMATEX GetVoiceFormat();
    // Where voices tell what the program should show; nothing is shown unless someone listens.
    static CEventChannel<CVoiceEvent>& GetEvents();

    const BYTE* GetBuffer() const { return m_pBuffer; }
    std::int32_t GetBufferSize() const { return m_nBufferSize; }
    const WAVEFORMATEX& GetFormat() const { return m_format; }
    HWAVEOUT GetDevice() const { return m_hWaveOut; }
    std::int32_t GetOpenCount() const { return m_nOpenCount; }
    const WAVEHDR* GetHeader() const { return m_pHeader; }

private:
    BYTE* m_pBuffer = nullptr;
    std::int32_t m_nBufferSize = 0;
    WAVEFORMATEX m_format{};
    HWAVEOUT m_hWaveOut = nullptr;
    std::int32_t m_nOpenCount = 0;
    WAVEHDR* m_pHeader = nullptr;
};
