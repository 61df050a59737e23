// SPDX-License-Identifier: MIT
#include "audio/wave_out.h"

#include "audio/output_clock.h"
#include "audio/wave_mix.h"
#include "audio/wave_out_testing.h"

#include <SDL.h>
#include <samplerate.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <new>
#include <optional>
#include <string>
#include <thread>
#include <vector>

// One open handle: its own copy of the samples last written, how far they played, and
// the output frame they started at on which device.
struct CWaveOutHandle
{
    std::vector<BYTE> m_samples;
    std::size_t m_nPlayed = 0;
    std::uint64_t m_nStartDevice = 0; // 0 until the samples reach a device
    std::uint64_t m_nStartFrame = 0;
};

namespace
{

// About 3 ms per period at 44.1 or 48 kHz: the strings must answer the stylus at once,
// and the server's buffer, one period long, must not run dry on a busy machine.
constexpr Uint16 kRequestedFrames = 128;
// A drained device stays open this long, so that a strum or a drag never reopens it.
constexpr auto kIdleGrace = std::chrono::milliseconds(500);

using Clock = std::chrono::steady_clock;

// Adds each handle's next samples to pMix (silence on entry) by the device's mixing rule;
// advances the handles, and notes where those that start here start. Under the mix lock.
void MixHandles(const std::vector<HWAVEOUT>& handles, BYTE* pMix, std::size_t nFrames, std::uint64_t nDevice,
                std::uint64_t nOutputFrame)
{
    for (HWAVEOUT hwo : handles)
    {
        const std::size_t nCount = std::min(nFrames, hwo->m_samples.size() - hwo->m_nPlayed);
        if (nCount == 0)
            continue;
        if (hwo->m_nPlayed == 0)
        {
            hwo->m_nStartDevice = nDevice;
            hwo->m_nStartFrame = nOutputFrame;
        }
        MixWaveSamples(pMix, hwo->m_samples.data() + hwo->m_nPlayed, nCount);
        hwo->m_nPlayed += nCount;
    }
}

class CWaveDevice;

std::string AudioDriverSetting()
{
    const char* pszDriver = std::getenv("SDL_AUDIODRIVER");
    return pszDriver ? pszDriver : "(unset)";
}

// What one opened SDL device needs on its audio thread: its format and the converter
// from the mix to it. Touched under the mix lock only.
struct CDeviceState
{
    class CWaveDevice* m_pOwner = nullptr;
    SDL_AudioDeviceID m_nId = 0;
    std::uint64_t m_nNumber = 0; // counts the devices opened, from 1
    std::uint64_t m_nFramesOut = 0;
    COutputClock m_clock{0}; // at the device's rate, once it is known
    bool m_bCurrent = false; // false once retired: it plays silence until it is closed
    WaveOutDeviceFormat m_format{};
    double m_dRatio = 1.0;
    SRC_STATE* m_pConverter = nullptr;
    std::vector<BYTE> m_mix;
    std::vector<float> m_input;
    std::vector<float> m_converted;
    std::size_t m_nConvertedRead = 0;

    ~CDeviceState() { src_delete(m_pConverter); }
};

// The one SDL output device behind every handle. SDL cannot open one device twice on
// every driver, so it opens with the first handle and closes with the last, and its
// callback mixes the samples of all of them. On a sound server it is also closed while
// nothing plays. Closing a server's device can take SDL most of a second, so there it
// is retired at once (it plays silence and mixes nothing) and closed on the watcher's
// thread, while the next write opens a new one.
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
        {
            KeepSdlError();
            ReportNoDevice();
        }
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
        if (!m_pDevice && !OpenDevice())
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
            bLast = m_handles.empty() && m_streams.empty();
        }
        delete hwo;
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
        if (!HaveDevice())
            return MMSYSERR_NODRIVER;
        std::lock_guard mixLock(m_mixMutex);
        const auto* pData = reinterpret_cast<const BYTE*>(pwh->lpData);
        hwo->m_samples.assign(pData, pData + pwh->dwBufferLength);
        hwo->m_nPlayed = 0;
        hwo->m_nStartDevice = 0;
        m_bDrained = false;
        return MMSYSERR_NOERROR;
    }

    MMRESULT StartStream(CWaveStream* pStream)
    {
        std::lock_guard lifeLock(m_lifeMutex);
        if (!InitAudio())
        {
            ReportNoDevice();
            return MMSYSERR_NODRIVER;
        }
        if (!HaveDevice())
        {
            ReportNoDevice();
            return MMSYSERR_NODRIVER;
        }
        std::lock_guard mixLock(m_mixMutex);
        if (std::find(m_streams.begin(), m_streams.end(), pStream) == m_streams.end())
            m_streams.push_back(pStream);
        m_bDrained = false;
        return MMSYSERR_NOERROR;
    }

    MMRESULT StopStream(CWaveStream* pStream)
    {
        std::lock_guard lifeLock(m_lifeMutex);
        bool bLast = false;
        {
            std::lock_guard mixLock(m_mixMutex);
            m_streams.erase(std::remove(m_streams.begin(), m_streams.end(), pStream), m_streams.end());
            bLast = m_handles.empty() && m_streams.empty();
        }
        if (bLast)
            CloseDevice();
        return MMSYSERR_NOERROR;
    }

    bool IsStreamPlaying(CWaveStream* pStream)
    {
        std::lock_guard mixLock(m_mixMutex);
        return std::find(m_streams.begin(), m_streams.end(), pStream) != m_streams.end();
    }

    std::optional<Clock::time_point> GetStartTime(HWAVEOUT hwo)
    {
        std::lock_guard lifeLock(m_lifeMutex);
        std::lock_guard mixLock(m_mixMutex);
        if (!IsOpen(hwo) || !m_pDevice || hwo->m_nStartDevice != m_pDevice->m_nNumber)
            return std::nullopt;
        const auto due = m_pDevice->m_clock.GetDueTime(hwo->m_nStartFrame);
        // SDL's file and test drivers pace themselves with whole-millisecond sleeps, so
        // their frames keep no time worth telling.
        return m_bServer ? due : std::nullopt;
    }

    std::string GetError()
    {
        std::lock_guard lifeLock(m_lifeMutex);
        return m_strError;
    }

    bool IsLost()
    {
        std::lock_guard lifeLock(m_lifeMutex);
        if (m_pDevice && SDL_GetAudioDeviceStatus(m_pDevice->m_nId) == SDL_AUDIO_STOPPED)
            NoticeLoss();
        return m_bLost;
    }

    UINT GetBufferFrames()
    {
        std::lock_guard lifeLock(m_lifeMutex);
        return m_pDevice ? m_nBufferFrames : 0;
    }

    WaveOutDeviceFormat GetDeviceFormat()
    {
        std::lock_guard lifeLock(m_lifeMutex);
        return m_pDevice ? m_pDevice->m_format : WaveOutDeviceFormat{};
    }

    // On the audio thread of pState's device.
    void Mix(CDeviceState& state, Uint8* pStream, std::size_t nLen);

private:
    // The events outlive the device, whose watcher may report until it is stopped.
    CWaveDevice() { GetWaveOutEvents(); }

    ~CWaveDevice()
    {
        {
            std::lock_guard mixLock(m_mixMutex);
            m_bStopWatch = true;
        }
        m_watchWakeup.notify_all();
        if (m_watch.joinable())
            m_watch.join();
        {
            std::lock_guard lifeLock(m_lifeMutex);
            if (m_pDevice)
                CloseNow(Retire());
            CloseRetired();
        }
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
        {
            KeepSdlError();
            return false;
        }
        // A file or a test driver is not a server: closing it would start a new recording.
        const char* pszDriver = SDL_GetCurrentAudioDriver();
        m_bServer = pszDriver && std::strcmp(pszDriver, "disk") != 0 && std::strcmp(pszDriver, "dummy") != 0;
        if (m_bServer && !m_watch.joinable())
            m_watch = std::thread([this] { Watch(); });
        return true;
    }

    // Under the life lock: once per session, why there is no sound.
    void ReportNoDevice()
    {
        if (m_bReportedNoDevice)
            return;
        m_bReportedNoDevice = true;
        GetWaveOutEvents().Report(CWaveOutEvent{EWaveOutEvent::NoDevice, "no audio output device: SDL_AUDIODRIVER=" +
                                                                             AudioDriverSetting() + ", error " +
                                                                             m_strError});
    }

    // Under the life lock, right where SDL refused: its own reason, before any later
    // call can replace it.
    void KeepSdlError()
    {
        const char* pszError = SDL_GetError();
        m_strError = pszError && *pszError ? pszError : "no output device found";
        SDL_ClearError();
    }

    // Under the life lock: the device stopped, or could not be opened again.
    void NoticeLoss()
    {
        if (m_bLost)
            return;
        m_bLost = true;
        const char* pszDriver = SDL_GetCurrentAudioDriver();
        GetWaveOutEvents().Report(CWaveOutEvent{
            EWaveOutEvent::DeviceLost,
            "audio output device lost (" + (pszDriver ? std::string(pszDriver) : AudioDriverSetting()) + ")"});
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
            CloseRetired();
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
            m_bAudioInit = false;
            if (!InitAudio() || !OpenDevice())
                return false;
        }
        if (m_bLost)
        {
            m_bLost = false;
            GetWaveOutEvents().Report(CWaveOutEvent{
                EWaveOutEvent::DeviceBack, "audio output device back (" + std::string(SDL_GetCurrentAudioDriver()) + ")"});
        }
        return true;
    }

    // Under the life lock: a working device for a write, the one open unless it stopped,
    // or else a new one.
    bool HaveDevice()
    {
        if (m_pDevice && SDL_GetAudioDeviceStatus(m_pDevice->m_nId) == SDL_AUDIO_STOPPED)
        {
            NoticeLoss();
            CloseDevice();
        }
        return m_pDevice || ReopenDevice();
    }

    // Under the life lock: the server's own rate, sample type and channels.
    static WaveOutDeviceFormat ServerFormat()
    {
        SDL_AudioSpec server{};
        char* pszName = nullptr;
        if (SDL_GetDefaultAudioInfo(&pszName, &server, 0) != 0)
            return kWaveOutFallbackFormat;
        SDL_free(pszName);
        WaveOutDeviceFormat format;
        format.nRate = server.freq > 0 ? server.freq : kWaveOutFallbackFormat.nRate;
        format.nChannels = std::clamp<int>(server.channels, 1, 8);
        format.bFloat = SDL_AUDIO_ISFLOAT(server.format);
        return format;
    }

    // Under the life lock.
    bool OpenDevice()
    {
        auto* pState = new (std::nothrow) CDeviceState;
        if (!pState)
        {
            m_strError = "out of memory";
            return false;
        }
        int nError = 0;
        pState->m_pOwner = this;
        pState->m_nNumber = ++m_nDevicesOpened;
        pState->m_format = ServerFormat();
        pState->m_clock = COutputClock(pState->m_format.nRate);
        pState->m_dRatio = static_cast<double>(pState->m_format.nRate) / kWaveOutSampleRate;
        pState->m_pConverter = src_new(SRC_LINEAR, 1, &nError);
        SDL_AudioSpec want{};
        want.freq = pState->m_format.nRate;
        want.format = pState->m_format.bFloat ? AUDIO_F32SYS : AUDIO_S16SYS;
        want.channels = static_cast<Uint8>(pState->m_format.nChannels);
        want.samples = kRequestedFrames;
        want.callback = &OnMix;
        want.userdata = pState;
        SDL_AudioSpec have{};
        // The device starts paused: its callback runs only once it is the current one.
        const SDL_AudioDeviceID nId =
            pState->m_pConverter ? SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0) : 0;
        if (!nId)
        {
            if (pState->m_pConverter)
                KeepSdlError();
            else
                m_strError = std::string("no resampler: ") + src_strerror(nError);
            delete pState;
            return false;
        }
        m_strError.clear();
        pState->m_nId = nId;
        {
            std::lock_guard mixLock(m_mixMutex);
            pState->m_bCurrent = true;
            m_bDrained = false;
        }
        m_pDevice = pState;
        m_bEverOpened = true;
        m_nBufferFrames = have.samples;
        SDL_PauseAudioDevice(nId, 0);
        return true;
    }

    // Under the life lock: the current device plays nothing more; returns it.
    CDeviceState* Retire()
    {
        CDeviceState* pState = m_pDevice;
        m_pDevice = nullptr;
        m_nBufferFrames = 0;
        std::lock_guard mixLock(m_mixMutex);
        pState->m_bCurrent = false;
        return pState;
    }

    // Never under the mix lock: closing waits for the device's audio thread.
    static void CloseNow(CDeviceState* pState)
    {
        SDL_CloseAudioDevice(pState->m_nId);
        delete pState;
    }

    // Under the life lock. A recording driver's device is closed before this returns,
    // so that its file is complete; a server's is closed on the watcher's thread.
    void CloseDevice()
    {
        if (!m_pDevice)
            return;
        CDeviceState* pState = Retire();
        if (!m_bServer)
        {
            CloseNow(pState);
            return;
        }
        {
            std::lock_guard mixLock(m_mixMutex);
            m_retired.push_back(pState);
        }
        m_watchWakeup.notify_all();
    }

    // Under the life lock: closes the retired devices that wait, and waits for those
    // that the watcher is closing (it does so without the life lock).
    void CloseRetired()
    {
        std::unique_lock mixLock(m_mixMutex);
        std::vector<CDeviceState*> retired;
        retired.swap(m_retired);
        mixLock.unlock();
        for (CDeviceState* pState : retired)
            CloseNow(pState);
        mixLock.lock();
        m_watchWakeup.wait(mixLock, [this] { return !m_bClosing; });
    }

    // Under the mix lock.
    bool IsOpen(HWAVEOUT hwo) const
    {
        return hwo && std::find(m_handles.begin(), m_handles.end(), hwo) != m_handles.end();
    }

    // Under the mix lock.
    bool AllDrained() const
    {
        return m_streams.empty() && std::all_of(m_handles.begin(), m_handles.end(),
                           [](HWAVEOUT hwo) { return hwo->m_nPlayed == hwo->m_samples.size(); });
    }

    // Its own thread, on a sound server: closes retired devices, and retires the device
    // once it has played nothing for a while, so that neither the program nor the
    // server wakes up while all is silent.
    void Watch()
    {
        std::unique_lock mixLock(m_mixMutex);
        while (!m_bStopWatch)
        {
            if (!m_retired.empty())
            {
                std::vector<CDeviceState*> retired;
                retired.swap(m_retired);
                m_bClosing = true;
                mixLock.unlock();
                for (CDeviceState* pState : retired)
                    CloseNow(pState);
                mixLock.lock();
                m_bClosing = false;
                m_watchWakeup.notify_all();
                continue;
            }
            const auto wake = [this] { return m_bStopWatch || !m_retired.empty(); };
            if (!m_bDrained)
            {
                m_watchWakeup.wait(mixLock, [&] { return wake() || m_bDrained; });
                continue;
            }
            if (m_watchWakeup.wait_until(mixLock, m_drainedAt + kIdleGrace, [&] { return wake() || !m_bDrained; }))
                continue;
            // The life lock comes first; meanwhile a write may have come.
            mixLock.unlock();
            {
                std::lock_guard lifeLock(m_lifeMutex);
                bool bIdle = false;
                {
                    std::lock_guard checkLock(m_mixMutex);
                    bIdle = m_bDrained && !m_bStopWatch;
                }
                if (bIdle && m_pDevice)
                {
                    if (SDL_GetAudioDeviceStatus(m_pDevice->m_nId) == SDL_AUDIO_STOPPED)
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
        auto* pState = static_cast<CDeviceState*>(pUser);
        pState->m_pOwner->Mix(*pState, pStream, static_cast<std::size_t>(nLen));
    }

    // Under the mix lock: mixes the samples for about nWanted output frames from
    // nOutputFrame on, converted.
    bool ConvertNext(CDeviceState& state, std::size_t nWanted, std::uint64_t nOutputFrame);
    // Under the mix lock: mono float frames to the device's samples, on every channel.
    static void WriteFrames(const WaveOutDeviceFormat& format, Uint8* pOut, const float* pFrames, std::size_t nCount);

    std::mutex m_lifeMutex; // SDL's state and the device; the audio thread never takes it
    std::mutex m_mixMutex;  // the handles, their samples and the devices' states; held briefly
    bool m_bAudioInit = false;
    bool m_bServer = false;
    bool m_bReportedNoDevice = false;
    // Why the output device could not be had, as SDL said it; empty once it is open.
    std::string m_strError;
    bool m_bLost = false;
    bool m_bEverOpened = false;
    CDeviceState* m_pDevice = nullptr; // the current device; changed under the life lock
    std::uint64_t m_nDevicesOpened = 0;
    UINT m_nBufferFrames = 0;
    std::vector<HWAVEOUT> m_handles; // changed under both locks
    std::vector<CWaveStream*> m_streams; // those still sounding; under the mix lock

    // Under the mix lock.
    bool m_bDrained = false;
    Clock::time_point m_drainedAt;
    std::vector<CDeviceState*> m_retired;
    bool m_bClosing = false;
    bool m_bStopWatch = false;
    std::condition_variable m_watchWakeup;
    std::thread m_watch;
};

// Mixes the handles in their own format just far enough ahead, and converts the mix
// to the device's rate, sample type and channels.
void CWaveDevice::Mix(CDeviceState& state, Uint8* pStream, std::size_t nLen)
{
    const std::size_t nSampleBytes = state.m_format.bFloat ? sizeof(float) : sizeof(Sint16);
    const std::size_t nFrameBytes = nSampleBytes * static_cast<std::size_t>(state.m_format.nChannels);
    const std::size_t nFrames = nLen / nFrameBytes;
    std::lock_guard mixLock(m_mixMutex);
    if (state.m_bCurrent)
        state.m_clock.OnCallback(Clock::now(), state.m_nFramesOut);
    std::size_t nDone = 0;
    while (state.m_bCurrent && nDone < nFrames)
    {
        if (state.m_nConvertedRead == state.m_converted.size())
        {
            state.m_converted.clear();
            state.m_nConvertedRead = 0;
            if (!ConvertNext(state, nFrames - nDone, state.m_nFramesOut + nDone))
                break;
            continue;
        }
        const std::size_t nCount = std::min(nFrames - nDone, state.m_converted.size() - state.m_nConvertedRead);
        WriteFrames(state.m_format, pStream + nDone * nFrameBytes, state.m_converted.data() + state.m_nConvertedRead,
                    nCount);
        state.m_nConvertedRead += nCount;
        nDone += nCount;
    }
    if (nDone < nFrames)
        SDL_memset(pStream + nDone * nFrameBytes, 0, (nFrames - nDone) * nFrameBytes);
    state.m_nFramesOut += nFrames;
    if (state.m_bCurrent && !m_bDrained && AllDrained())
    {
        m_bDrained = true;
        m_drainedAt = Clock::now();
        m_watchWakeup.notify_all();
    }
}

bool CWaveDevice::ConvertNext(CDeviceState& state, std::size_t nWanted, std::uint64_t nOutputFrame)
{
    const auto nInput =
        std::max<std::size_t>(1, static_cast<std::size_t>(static_cast<double>(nWanted) / state.m_dRatio));
    state.m_mix.assign(nInput, kWaveSilence);
    MixHandles(m_handles, state.m_mix.data(), nInput, state.m_nNumber, nOutputFrame);
    state.m_input.resize(nInput);
    for (std::size_t i = 0; i < nInput; ++i)
        state.m_input[i] = (static_cast<float>(state.m_mix[i]) - 128.0f) / 128.0f;
    state.m_converted.resize(static_cast<std::size_t>(static_cast<double>(nInput) * state.m_dRatio) + 16);
    SRC_DATA data{};
    data.data_in = state.m_input.data();
    data.data_out = state.m_converted.data();
    data.input_frames = static_cast<long>(nInput);
    data.output_frames = static_cast<long>(state.m_converted.size());
    data.src_ratio = state.m_dRatio;
    if (src_process(state.m_pConverter, &data) != 0)
    {
        state.m_converted.clear();
        return false;
    }
    state.m_converted.resize(static_cast<std::size_t>(data.output_frames_gen));
    // The streams sound at the device's rate already: they join the converted mix.
    const auto finished = std::remove_if(m_streams.begin(), m_streams.end(), [&](CWaveStream* pStream) {
        return !pStream->AddTo(state.m_converted.data(), state.m_converted.size(), state.m_format.nRate);
    });
    m_streams.erase(finished, m_streams.end());
    return true;
}

void CWaveDevice::WriteFrames(const WaveOutDeviceFormat& format, Uint8* pOut, const float* pFrames,
                              std::size_t nCount)
{
    const auto nChannels = static_cast<std::size_t>(format.nChannels);
    for (std::size_t i = 0; i < nCount; ++i)
    {
        if (format.bFloat)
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

bool IsServedFormat(const WAVEFORMATEX& format)
{
    return format.wFormatTag == WAVE_FORMAT_PCM && format.nChannels == 1 &&
           format.nSamplesPerSec == kWaveOutSampleRate && format.nAvgBytesPerSec == kWaveOutSampleRate &&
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

MMRESULT WaveOutStartStream(CWaveStream* pStream)
{
    if (!pStream)
        return MMSYSERR_INVALPARAM;
    return CWaveDevice::Get().StartStream(pStream);
}

MMRESULT WaveOutStopStream(CWaveStream* pStream)
{
    return CWaveDevice::Get().StopStream(pStream);
}

bool WaveOutIsStreamPlaying(CWaveStream* pStream)
{
    return CWaveDevice::Get().IsStreamPlaying(pStream);
}

std::string GetOutputDeviceError()
{
    return CWaveDevice::Get().GetError();
}

CEventChannel<CWaveOutEvent>& GetWaveOutEvents()
{
    static CEventChannel<CWaveOutEvent> events;
    return events;
}

bool IsOutputDeviceLost()
{
    return CWaveDevice::Get().IsLost();
}

UINT GetOutputBufferFrames()
{
    return CWaveDevice::Get().GetBufferFrames();
}

WaveOutDeviceFormat GetOutputDeviceFormat()
{
    return CWaveDevice::Get().GetDeviceFormat();
}

std::optional<std::chrono::steady_clock::time_point> GetOutputStartTime(HWAVEOUT hwo)
{
    return CWaveDevice::Get().GetStartTime(hwo);
}
