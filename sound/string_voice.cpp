// SPDX-License-Identifier: MIT
#include "string_voice.h"

#include <atomic>
#include <cmath>
#include <new>
#include <string>

CStringVoice::CStringVoice(double dFrequency, int nAmplitude)
{
    Synthesize(dFrequency, nAmplitude);
    m_pHeader = new (std::nothrow) WAVEHDR{};
    if (m_pHeader && m_pBuffer)
    {
        m_pHeader->lpData = reinterpret_cast<char*>(m_pBuffer + kLeadingBytes);
        m_pHeader->dwBufferLength = static_cast<DWORD>(m_nBufferSize - kLeadingBytes);
    }
    OpenDevice();
}

CStringVoice::~CStringVoice()
{
    waveOutReset(m_hWaveOut);
    waveOutClose(m_hWaveOut);
    m_hWaveOut = nullptr;
    delete m_pHeader;
    m_pHeader = nullptr;
    delete[] m_pBuffer;
    m_pBuffer = nullptr;
}

void CStringVoice::InitFormat()
{
    m_format = GetVoiceFormat();
}

WAVEFORMATEX CStringVoice::GetVoiceFormat()
{
    WAVEFORMATEX format{};
    format.wFormatTag = WAVE_FORMAT_PCM;
    format.nChannels = 1;
    format.nSamplesPerSec = kWaveOutSampleRate;
    format.nAvgBytesPerSec = kWaveOutSampleRate;
    format.nBlockAlign = 1;
    format.wBitsPerSample = 8;
    format.cbSize = 0;
    return format;
}

void CStringVoice::Synthesize(double dFrequency, int nAmplitude)
{
    InitFormat();
    m_nBufferSize = kLeadingBytes + kSampleCount;
    if (!m_pBuffer)
        m_pBuffer = new (std::nothrow) BYTE[m_nBufferSize];
    if (!m_pBuffer)
        return;

    SynthesizeSamples(m_format, dFrequency, nAmplitude, m_pBuffer + kLeadingBytes);
}

void CStringVoice::SynthesizeSamples(const WAVEFORMATEX& format, double dFrequency, int nAmplitude, BYTE* pSamples)
{
    // The magic-circle oscillator: one sine per tone, single precision per sample, the
    // fade in integers. pi to ten decimals is part of the tone.
    const double dArgument = dFrequency * 3.1415926535 / static_cast<double>(format.nSamplesPerSec);
    const float fK = static_cast<float>(std::sin(dArgument)) * 2.0f;
    const float fAmplitude = static_cast<float>(nAmplitude);
    const std::int32_t nSilence = 1 << (format.wBitsPerSample - 1);
    float fX = 0.5f;
    float fY = 0.0f;
    for (std::int32_t i = 0; i < kSampleCount; ++i)
    {
        fX = fX - fY * fK;
        fY = fX * fK + fY;
        const auto nValue = static_cast<std::int32_t>(fX * fAmplitude);
        const std::int32_t nFaded = nValue * (kSampleCount - i) / kSampleCount;
        pSamples[i] = static_cast<BYTE>(nFaded + nSilence);
    }
}

WAVEHDR* CStringVoice::Play()
{
    waveOutReset(m_hWaveOut);
    if (waveOutPrepareHeader(m_hWaveOut, m_pHeader, sizeof(WAVEHDR)) != MMSYSERR_NOERROR)
        return nullptr;
    if (waveOutWrite(m_hWaveOut, m_pHeader, sizeof(WAVEHDR)) != MMSYSERR_NOERROR)
        return nullptr;
    return m_pHeader;
}

std::optional<std::chrono::steady_clock::time_point> CStringVoice::GetStartTime() const
{
    return GetOutputStartTime(m_hWaveOut);
}

void CStringVoice::OpenDevice()
{
    UINT nAttempt = 0;
    while (nAttempt < waveOutGetNumDevs())
    {
        if (waveOutOpen(&m_hWaveOut, WAVE_MAPPER, &m_format, 0, 0, CALLBACK_NULL) == MMSYSERR_NOERROR)
        {
            ++m_nOpenCount;
            break;
        }
        ++nAttempt;
    }
    // Every voice would say the same: the first one tells, once in the session.
    static std::atomic<bool> s_bToldNoDevice = false;
    if (nAttempt == waveOutGetNumDevs() && !s_bToldNoDevice.exchange(true))
        GetEvents().Report(CVoiceEvent{m_nOpenCount, L"cnt = " + std::to_wstring(m_nOpenCount)});
}

CEventChannel<CVoiceEvent>& CStringVoice::GetEvents()
{
    static CEventChannel<CVoiceEvent> events;
    return events;
}
