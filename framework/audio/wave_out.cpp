// SPDX-License-Identifier: MIT
#include "audio/wave_out.h"

#include <SDL.h>

#include <algorithm>
#include <cstddef>
#include <mutex>
#include <new>
#include <vector>

// One open handle: its own copy of the samples last written, and how far they played.
struct CWaveOutHandle
{
    std::vector<BYTE> m_samples;
    std::size_t m_nPlayed = 0;
};

namespace
{

constexpr int kSampleRate = 11025;
// About 12 ms of buffering: the strings must answer the stylus at once.
constexpr Uint16 kRequestedFrames = 128;

// The one SDL output device behind every handle. SDL cannot open one device twice on
// every driver, so it opens with the first handle, closes with the last, and its
// callback mixes the samples of all of them.
class CWaveDevice
{
public:
    static CWaveDevice& Get()
    {
        static CWaveDevice device;
        return device;
    }

    UINT GetNumDevs()
    {
        std::lock_guard lifeLock(m_lifeMutex);
        if (!InitAudio())
            return 0;
        const int nDevices = SDL_GetNumAudioDevices(0);
        return nDevices > 0 ? static_cast<UINT>(nDevices) : 0;
    }

    MMRESULT Open(HWAVEOUT* phwo)
    {
        std::lock_guard lifeLock(m_lifeMutex);
        if (!InitAudio())
            return MMSYSERR_NODRIVER;
        HWAVEOUT hwo = new (std::nothrow) CWaveOutHandle;
        if (!hwo)
            return MMSYSERR_NOMEM;
        if (!m_nDevice && !OpenDevice())
        {
            delete hwo;
            return MMSYSERR_ERROR;
        }
        {
            std::lock_guard mixLock(m_mixMutex);
            m_handles.push_back(hwo);
        }
        *phwo = hwo;
        return MMSYSERR_NOERROR;
    }

    MMRESULT Close(HWAVEOUT hwo)
    {
        std::lock_guard lifeLock(m_lifeMutex);
        bool bLast = false;
        {
            std::lock_guard mixLock(m_mixMutex);
            const auto it = std::find(m_handles.begin(), m_handles.end(), hwo);
            if (it == m_handles.end())
                return MMSYSERR_INVALHANDLE;
            m_handles.erase(it);
            bLast = m_handles.empty();
        }
        delete hwo;
        // Closing waits for the audio thread, which must not be kept waiting on the mix lock.
        if (bLast)
            CloseDevice();
        return MMSYSERR_NOERROR;
    }

    MMRESULT Reset(HWAVEOUT hwo)
    {
        std::lock_guard mixLock(m_mixMutex);
        if (!IsOpen(hwo))
            return MMSYSERR_INVALHANDLE;
        hwo->m_nPlayed = hwo->m_samples.size();
        return MMSYSERR_NOERROR;
    }

    MMRESULT Prepare(HWAVEOUT hwo, WAVEHDR* pwh)
    {
        std::lock_guard mixLock(m_mixMutex);
        if (!IsOpen(hwo))
            return MMSYSERR_INVALHANDLE;
        pwh->dwFlags |= WHDR_PREPARED;
        return MMSYSERR_NOERROR;
    }

    MMRESULT Write(HWAVEOUT hwo, const WAVEHDR* pwh)
    {
        std::lock_guard mixLock(m_mixMutex);
        if (!IsOpen(hwo))
            return MMSYSERR_INVALHANDLE;
        if (!(pwh->dwFlags & WHDR_PREPARED))
            return WAVERR_UNPREPARED;
        const auto* pData = reinterpret_cast<const BYTE*>(pwh->lpData);
        hwo->m_samples.assign(pData, pData + pwh->dwBufferLength);
        hwo->m_nPlayed = 0;
        return MMSYSERR_NOERROR;
    }

    UINT GetBufferFrames()
    {
        std::lock_guard lifeLock(m_lifeMutex);
        return m_nDevice ? m_nBufferFrames : 0;
    }

private:
    CWaveDevice() = default;

    ~CWaveDevice()
    {
        CloseDevice();
        for (HWAVEOUT hwo : m_handles)
            delete hwo;
        m_handles.clear();
        if (m_bAudioInit)
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    // Under the life lock.
    bool InitAudio()
    {
        if (m_bAudioInit)
            return true;
        // Otherwise SDL takes over SIGINT and SIGTERM and the program ignores Ctrl+C and kill.
        SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
        m_bAudioInit = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
        return m_bAudioInit;
    }

    // Under the life lock.
    bool OpenDevice()
    {
        SDL_AudioSpec want{};
        want.freq = kSampleRate;
        want.format = AUDIO_U8;
        want.channels = 1;
        want.samples = kRequestedFrames;
        want.callback = &CWaveDevice::OnMix;
        want.userdata = this;
        SDL_AudioSpec have{};
        m_nDevice = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_SAMPLES_CHANGE);
        if (!m_nDevice)
            return false;
        m_nBufferFrames = have.samples;
        SDL_PauseAudioDevice(m_nDevice, 0);
        return true;
    }

    // Under the life lock, never under the mix lock.
    void CloseDevice()
    {
        if (!m_nDevice)
            return;
        SDL_CloseAudioDevice(m_nDevice);
        m_nDevice = 0;
        m_nBufferFrames = 0;
    }

    // Under the mix lock.
    bool IsOpen(HWAVEOUT hwo) const
    {
        return hwo && std::find(m_handles.begin(), m_handles.end(), hwo) != m_handles.end();
    }

    static void SDLCALL OnMix(void* pUser, Uint8* pStream, int nLen)
    {
        static_cast<CWaveDevice*>(pUser)->Mix(pStream, static_cast<std::size_t>(nLen));
    }

    // On the audio thread. SDL's mixing clips each sum, so six strings never wrap around.
    void Mix(Uint8* pStream, std::size_t nLen)
    {
        SDL_memset(pStream, 0x80, nLen);
        std::lock_guard mixLock(m_mixMutex);
        for (HWAVEOUT hwo : m_handles)
        {
            const std::size_t nCount = std::min(nLen, hwo->m_samples.size() - hwo->m_nPlayed);
            if (nCount == 0)
                continue;
            SDL_MixAudioFormat(pStream, hwo->m_samples.data() + hwo->m_nPlayed, AUDIO_U8,
                               static_cast<Uint32>(nCount), SDL_MIX_MAXVOLUME);
            hwo->m_nPlayed += nCount;
        }
    }

    std::mutex m_lifeMutex; // SDL's state and the device; the audio thread never takes it
    std::mutex m_mixMutex;  // the handles and their samples; held only briefly
    bool m_bAudioInit = false;
    SDL_AudioDeviceID m_nDevice = 0;
    UINT m_nBufferFrames = 0;
    std::vector<HWAVEOUT> m_handles; // changed under both locks
};

bool IsServedFormat(const WAVEFORMATEX& format)
{
    return format.wFormatTag == WAVE_FORMAT_PCM && format.nChannels == 1 &&
           format.nSamplesPerSec == kSampleRate && format.nAvgBytesPerSec == kSampleRate &&
           format.nBlockAlign == 1 && format.wBitsPerSample == 8;
}

} // namespace

UINT waveOutGetNumDevs()
{
    return CWaveDevice::Get().GetNumDevs();
}

MMRESULT waveOutOpen(HWAVEOUT* phwo, UINT uDeviceID, const WAVEFORMATEX* pwfx, DWORD_PTR dwCallback,
                     DWORD_PTR /*dwInstance*/, DWORD fdwOpen)
{
    if (!phwo || !pwfx)
        return MMSYSERR_INVALPARAM;
    *phwo = nullptr;
    if (uDeviceID != WAVE_MAPPER)
        return MMSYSERR_BADDEVICEID;
    if (fdwOpen != CALLBACK_NULL || dwCallback != 0)
        return MMSYSERR_INVALFLAG;
    if (!IsServedFormat(*pwfx))
        return WAVERR_BADFORMAT;
    return CWaveDevice::Get().Open(phwo);
}

MMRESULT waveOutReset(HWAVEOUT hwo)
{
    return CWaveDevice::Get().Reset(hwo);
}

MMRESULT waveOutPrepareHeader(HWAVEOUT hwo, WAVEHDR* pwh, UINT cbwh)
{
    if (!pwh || cbwh != sizeof(WAVEHDR) || !pwh->lpData)
        return MMSYSERR_INVALPARAM;
    return CWaveDevice::Get().Prepare(hwo, pwh);
}

MMRESULT waveOutWrite(HWAVEOUT hwo, WAVEHDR* pwh, UINT cbwh)
{
    if (!pwh || cbwh != sizeof(WAVEHDR) || !pwh->lpData)
        return MMSYSERR_INVALPARAM;
    return CWaveDevice::Get().Write(hwo, pwh);
}

MMRESULT waveOutClose(HWAVEOUT hwo)
{
    return CWaveDevice::Get().Close(hwo);
}

UINT WaveOutGetBufferFrames()
{
    return CWaveDevice::Get().GetBufferFrames();
}
