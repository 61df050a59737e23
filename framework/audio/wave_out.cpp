#include "wave_out.h"

#include <SDL.h>
#include <samplerate.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <new>
#include <string>
#include <thread>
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
constexpr BYTE kSilence = 0x80;
// About 1.5 ms per period at 44.1 or 48 kHz: the strings must answer the stylus at once.
constexpr Uint16 kRequestedFrames = 64;
// A drained device stays open this long, so that a strum or a drag never reopens it.
constexpr auto kIdleGrace = std::chrono::milliseconds(500);

using Clock = std::chrono::steady_clock;

// Adds each handle's next samples to pMix (silence on entry), clipping every sum to the
// 8-bit range exactly as SDL's mixer does; advances the handles. Under the mix lock.
void MixHandles(const std::vector<HWAVEOUT>& handles, BYTE* pMix, std::size_t nFrames)
{
    for (HWAVEOUT hwo : handles)
    {
        const std::size_t nCount = std::min(nFrames, hwo->m_samples.size() - hwo->m_nPlayed);
        if (nCount == 0)
            continue;
        SDL_MixAudioFormat(pMix, hwo->m_samples.data() + hwo->m_nPlayed, AUDIO_U8, static_cast<Uint32>(nCount),
                           SDL_MIX_MAXVOLUME);
        hwo->m_nPlayed += nCount;
    }
}

std::string AudioDriverSetting()
{
    const char* pszDriver = std::getenv("SDL_AUDIODRIVER");
    return pszDriver ? pszDriver : "(unset)";
}

// The one SDL output device behind every handle. SDL cannot open one device twice on
// every driver, so it opens with the first handle and closes with the last, its
// callback mixes the samples of all of them, and it is also closed while nothing plays.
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
        {
            ReportNoDevice();
            return 0;
        }
        const int nDevices = SDL_GetNumAudioDevices(0);
        if (nDevices <= 0)
            ReportNoDevice();
        return nDevices > 0 ? static_cast<UINT>(nDevices) : 0;
    }

    MMRESULT Open(HWAVEOUT* phwo)
    {
        std::lock_guard lifeLock(m_lifeMutex);
        if (!InitAudio())
        {
            ReportNoDevice();
            return MMSYSERR_NODRIVER;
        }
        HWAVEOUT hwo = new (std::nothrow) CWaveOutHandle;
        if (!hwo)
            return MMSYSERR_NOMEM;
        if (!m_nDevice && !OpenDevice())
        {
            ReportNoDevice();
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
        std::lock_guard lifeLock(m_lifeMutex);
        {
            std::lock_guard mixLock(m_mixMutex);
            if (!IsOpen(hwo))
                return MMSYSERR_INVALHANDLE;
            if (!(pwh->dwFlags & WHDR_PREPARED))
                return WAVERR_UNPREPARED;
        }
        if (m_nDevice && SDL_GetAudioDeviceStatus(m_nDevice) == SDL_AUDIO_STOPPED)
        {
            NoticeLoss();
            CloseDevice();
        }
        if (!m_nDevice && !ReopenDevice())
            return MMSYSERR_NODRIVER;
        std::lock_guard mixLock(m_mixMutex);
        const auto* pData = reinterpret_cast<const BYTE*>(pwh->lpData);
        hwo->m_samples.assign(pData, pData + pwh->dwBufferLength);
        hwo->m_nPlayed = 0;
        m_bDrained = false;
        return MMSYSERR_NOERROR;
    }

    UINT GetBufferFrames()
    {
        std::lock_guard lifeLock(m_lifeMutex);
        return m_nDevice ? m_nBufferFrames : 0;
    }

    WaveOutDeviceFormat GetDeviceFormat()
    {
        std::lock_guard lifeLock(m_lifeMutex);
        return m_nDevice ? m_format : WaveOutDeviceFormat{};
    }

private:
    CWaveDevice() = default;

    ~CWaveDevice()
    {
        {
            std::lock_guard mixLock(m_mixMutex);
            m_bStopIdleWatch = true;
        }
        m_idleChanged.notify_all();
        if (m_idleWatch.joinable())
            m_idleWatch.join();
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
        if (!m_bAudioInit)
            return false;
        // A file or a test driver is not a server: closing it would start a new recording.
        const char* pszDriver = SDL_GetCurrentAudioDriver();
        m_bCloseWhenIdle =
            pszDriver && std::strcmp(pszDriver, "disk") != 0 && std::strcmp(pszDriver, "dummy") != 0;
        if (m_bCloseWhenIdle && !m_idleWatch.joinable())
            m_idleWatch = std::thread([this] { WatchIdle(); });
        return true;
    }

    // Under the life lock: once per session, why there is no sound.
    void ReportNoDevice()
    {
        if (m_bReportedNoDevice)
            return;
        m_bReportedNoDevice = true;
        const char* pszError = SDL_GetError();
        std::fprintf(stderr, "no audio output device: SDL_AUDIODRIVER=%s, error %s\n", AudioDriverSetting().c_str(),
                     pszError && *pszError ? pszError : "no output device found");
    }

    // Under the life lock: the device stopped, or could not be opened again.
    void NoticeLoss()
    {
        if (m_bLost)
            return;
        m_bLost = true;
        const char* pszDriver = SDL_GetCurrentAudioDriver();
        std::fprintf(stderr, "audio output device lost (%s)\n", pszDriver ? pszDriver : AudioDriverSetting().c_str());
    }

    // Under the life lock. When a device that worked cannot be opened, the driver itself
    // starts again: a sound server that was restarted needs a new connection.
    bool ReopenDevice()
    {
        if (!OpenDevice())
        {
            if (!m_bEverOpened)
                return false;
            NoticeLoss();
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
            m_bAudioInit = false;
            if (!InitAudio() || !OpenDevice())
                return false;
        }
        if (m_bLost)
        {
            m_bLost = false;
            std::fprintf(stderr, "audio output device back (%s)\n", SDL_GetCurrentAudioDriver());
        }
        return true;
    }

    // Under the life lock: the server's own rate, sample type and channels.
    static WaveOutDeviceFormat ServerFormat()
    {
        SDL_AudioSpec spec{};
        char* pszName = nullptr;
        if (SDL_GetDefaultAudioInfo(&pszName, &spec, 0) != 0)
            return kWaveOutFallbackFormat;
        SDL_free(pszName);
        WaveOutDeviceFormat format;
        format.nRate = spec.freq > 0 ? spec.freq : kWaveOutFallbackFormat.nRate;
        format.nChannels = std::clamp<int>(spec.channels, 1, 8);
        format.bFloat = SDL_AUDIO_ISFLOAT(spec.format);
        return format;
    }

    // Under the life lock.
    bool OpenDevice()
    {
        const WaveOutDeviceFormat format = ServerFormat();
        int nError = 0;
        SRC_STATE* pConverter = src_new(SRC_LINEAR, 1, &nError);
        if (!pConverter)
            return false;
        {
            std::lock_guard mixLock(m_mixMutex);
            m_format = format;
        }
        SDL_AudioSpec want{};
        want.freq = format.nRate;
        want.format = format.bFloat ? AUDIO_F32SYS : AUDIO_S16SYS;
        want.channels = static_cast<Uint8>(format.nChannels);
        want.samples = kRequestedFrames;
        want.callback = &CWaveDevice::OnMix;
        want.userdata = this;
        SDL_AudioSpec have{};
        const SDL_AudioDeviceID nDevice = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
        if (!nDevice)
        {
            src_delete(pConverter);
            return false;
        }
        {
            std::lock_guard mixLock(m_mixMutex);
            m_pConverter = pConverter;
            m_dRatio = static_cast<double>(format.nRate) / kSampleRate;
            m_converted.clear();
            m_nConvertedRead = 0;
            m_bDrained = false;
        }
        m_bEverOpened = true;
        m_nBufferFrames = have.samples;
        m_nDevice = nDevice;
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
        std::lock_guard mixLock(m_mixMutex);
        src_delete(m_pConverter);
        m_pConverter = nullptr;
    }

    // Under the mix lock.
    bool IsOpen(HWAVEOUT hwo) const
    {
        return hwo && std::find(m_handles.begin(), m_handles.end(), hwo) != m_handles.end();
    }

    // Under the mix lock.
    bool AllDrained() const
    {
        return std::all_of(m_handles.begin(), m_handles.end(),
                           [](HWAVEOUT hwo) { return hwo->m_nPlayed == hwo->m_samples.size(); });
    }

    // Its own thread: closes the device once it has played nothing for a while, so that
    // neither the program nor the sound server wakes up while all is silent.
    void WatchIdle()
    {
        std::unique_lock mixLock(m_mixMutex);
        while (!m_bStopIdleWatch)
        {
            if (!m_bDrained)
            {
                m_idleChanged.wait(mixLock);
                continue;
            }
            if (m_idleChanged.wait_until(mixLock, m_drainedAt + kIdleGrace,
                                         [this] { return m_bStopIdleWatch || !m_bDrained; }))
                continue;
            // The life lock comes first; meanwhile a write may have come.
            mixLock.unlock();
            {
                std::lock_guard lifeLock(m_lifeMutex);
                bool bIdle = false;
                {
                    std::lock_guard checkLock(m_mixMutex);
                    bIdle = m_bDrained && !m_bStopIdleWatch;
                }
                if (bIdle && m_nDevice)
                {
                    if (SDL_GetAudioDeviceStatus(m_nDevice) == SDL_AUDIO_STOPPED)
                        NoticeLoss();
                    CloseDevice();
                }
            }
            mixLock.lock();
            m_bDrained = false;
        }
    }

    static void SDLCALL OnMix(void* pUser, Uint8* pStream, int nLen)
    {
        static_cast<CWaveDevice*>(pUser)->Mix(pStream, static_cast<std::size_t>(nLen));
    }

    // On the audio thread: mixes the handles in their own format just far enough ahead,
    // and converts the mix to the device's rate, sample type and channels.
    void Mix(Uint8* pStream, std::size_t nLen)
    {
        const std::size_t nSampleBytes = m_format.bFloat ? sizeof(float) : sizeof(Sint16);
        const std::size_t nFrameBytes = nSampleBytes * static_cast<std::size_t>(m_format.nChannels);
        const std::size_t nFrames = nLen / nFrameBytes;
        std::lock_guard mixLock(m_mixMutex);
        std::size_t nDone = 0;
        while (nDone < nFrames)
        {
            if (m_nConvertedRead == m_converted.size())
            {
                m_converted.clear();
                m_nConvertedRead = 0;
                if (!ConvertNext(nFrames - nDone))
                    break;
                continue;
            }
            const std::size_t nCount = std::min(nFrames - nDone, m_converted.size() - m_nConvertedRead);
            WriteFrames(pStream + nDone * nFrameBytes, m_converted.data() + m_nConvertedRead, nCount);
            m_nConvertedRead += nCount;
            nDone += nCount;
        }
        if (nDone < nFrames)
            SDL_memset(pStream + nDone * nFrameBytes, 0, (nFrames - nDone) * nFrameBytes);
        if (!m_bDrained && AllDrained())
        {
            m_bDrained = true;
            m_drainedAt = Clock::now();
            m_idleChanged.notify_one();
        }
    }

    // Under the mix lock: mixes the samples for about nWanted output frames, converted.
    bool ConvertNext(std::size_t nWanted)
    {
        const auto nInput =
            std::max<std::size_t>(1, static_cast<std::size_t>(static_cast<double>(nWanted) / m_dRatio));
        m_mix.assign(nInput, kSilence);
        MixHandles(m_handles, m_mix.data(), nInput);
        m_input.resize(nInput);
        for (std::size_t i = 0; i < nInput; ++i)
            m_input[i] = (static_cast<float>(m_mix[i]) - 128.0f) / 128.0f;
        m_converted.resize(static_cast<std::size_t>(static_cast<double>(nInput) * m_dRatio) + 16);
        SRC_DATA data{};
        data.data_in = m_input.data();
        data.data_out = m_converted.data();
        data.input_frames = static_cast<long>(nInput);
        data.output_frames = static_cast<long>(m_converted.size());
        data.src_ratio = m_dRatio;
        if (!m_pConverter || src_process(m_pConverter, &data) != 0)
        {
            m_converted.clear();
            return false;
        }
        m_converted.resize(static_cast<std::size_t>(data.output_frames_gen));
        return true;
    }

    // Under the mix lock: mono float frames to the device's samples, on every channel.
    void WriteFrames(Uint8* pOut, const float* pFrames, std::size_t nCount) const
    {
        const auto nChannels = static_cast<std::size_t>(m_format.nChannels);
        for (std::size_t i = 0; i < nCount; ++i)
        {
            if (m_format.bFloat)
            {
                auto* pSamples = reinterpret_cast<float*>(pOut) + i * nChannels;
                std::fill(pSamples, pSamples + nChannels, pFrames[i]);
            }
            else
            {
                const float fScaled = std::clamp(pFrames[i] * 32768.0f, -32768.0f, 32767.0f);
                const auto nSample = static_cast<Sint16>(std::lrint(fScaled));
                auto* pSamples = reinterpret_cast<Sint16*>(pOut) + i * nChannels;
                std::fill(pSamples, pSamples + nChannels, nSample);
            }
        }
    }

    std::mutex m_lifeMutex; // SDL's state and the device; the audio thread never takes it
    std::mutex m_mixMutex;  // the handles, their samples and the converter; held only briefly
    bool m_bAudioInit = false;
    bool m_bCloseWhenIdle = false;
    bool m_bReportedNoDevice = false;
    bool m_bLost = false;
    bool m_bEverOpened = false;
    SDL_AudioDeviceID m_nDevice = 0;
    UINT m_nBufferFrames = 0;
    WaveOutDeviceFormat m_format{}; // changed under both locks
    std::vector<HWAVEOUT> m_handles; // changed under both locks

    // Under the mix lock.
    SRC_STATE* m_pConverter = nullptr;
    double m_dRatio = 1.0;
    std::vector<BYTE> m_mix;
    std::vector<float> m_input;
    std::vector<float> m_converted;
    std::size_t m_nConvertedRead = 0;
    bool m_bDrained = false;
    Clock::time_point m_drainedAt;
    bool m_bStopIdleWatch = false;
    std::condition_variable m_idleChanged;
    std::thread m_idleWatch;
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

WaveOutDeviceFormat WaveOutGetDeviceFormat()
{
    return CWaveDevice::Get().GetDeviceFormat();
}
