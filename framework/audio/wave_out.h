// SPDX-License-Identifier: MIT
#pragma once

#include "audio/event_channel.h"
#include "audio/wave_stream.h"
#include "base/int_types.h"

#include <chrono>
#include <optional>
#include <string>

// The waveform audio output: 8-bit unsigned mono PCM at 11025 samples per second on
// any number of handles at once, all mixed into one shared output device.
//
// Where it differs from the Windows calls of the same names:
// - waveOutWrite replaces what the handle plays instead of queueing behind it, and
//   copies the samples, so the caller may rewrite its buffer at once.
// - Nothing is reported back: no callbacks, no WHDR_DONE; only WAVE_MAPPER,
//   CALLBACK_NULL and the one format above are accepted.
// - waveOutClose stops a handle that still plays instead of refusing with
//   WAVERR_STILLPLAYING; there is no waveOutUnprepareHeader.
//
// The handles are mixed in their own format, then converted to the output device's,
// which opens at the sound server's own rate and sample type with a short period.
// The device is closed while nothing plays and opened again by the next write; a
// device that was lost (the server went away) is opened again in the same way.

using MMRESULT = UINT;

struct CWaveOutHandle;
using HWAVEOUT = CWaveOutHandle*;

struct WAVEFORMATEX
{
    WORD wFormatTag;
    WORD nChannels;
    DWORD nSamplesPerSec;
    DWORD nAvgBytesPerSec;
    WORD nBlockAlign;
    WORD wBitsPerSample;
    WORD cbSize;
};

struct WAVEHDR
{
    char* lpData;
    DWORD dwBufferLength;
    DWORD dwBytesRecorded;
    DWORD_PTR dwUser;
    DWORD dwFlags;
    DWORD dwLoops;
    WAVEHDR* lpNext;
    DWORD_PTR reserved;
};

// The one rate that the handles are served at, in samples per second.
inline constexpr DWORD kWaveOutSampleRate = 11025;

inline constexpr WORD WAVE_FORMAT_PCM = 1;
inline constexpr UINT WAVE_MAPPER = static_cast<UINT>(-1);
inline constexpr DWORD CALLBACK_NULL = 0;

inline constexpr DWORD WHDR_PREPARED = 0x00000002;

inline constexpr MMRESULT MMSYSERR_NOERROR = 0;
inline constexpr MMRESULT MMSYSERR_ERROR = 1;
inline constexpr MMRESULT MMSYSERR_BADDEVICEID = 2;
inline constexpr MMRESULT MMSYSERR_INVALHANDLE = 5;
inline constexpr MMRESULT MMSYSERR_NODRIVER = 6;
inline constexpr MMRESULT MMSYSERR_NOMEM = 7;
inline constexpr MMRESULT MMSYSERR_INVALFLAG = 10;
inline constexpr MMRESULT MMSYSERR_INVALPARAM = 11;
inline constexpr MMRESULT WAVERR_BADFORMAT = 32;
inline constexpr MMRESULT WAVERR_UNPREPARED = 34;

// The number of output devices, 0 when there is no working audio driver.
UINT waveOutGetNumDevs();

// Opens a handle on the shared output device; only WAVE_MAPPER, CALLBACK_NULL and
// 8-bit mono PCM at 11025 samples per second are served. *phwo is null on failure.
MMRESULT waveOutOpen(HWAVEOUT* phwo, UINT uDeviceID, const WAVEFORMATEX* pwfx, DWORD_PTR dwCallback,
                     DWORD_PTR dwInstance, DWORD fdwOpen);
// Silences the handle at once.
MMRESULT waveOutReset(HWAVEOUT hwo);
MMRESULT waveOutPrepareHeader(HWAVEOUT hwo, WAVEHDR* pwh, UINT cbwh);
// Plays the prepared header from its first sample, in place of whatever the handle played.
MMRESULT waveOutWrite(HWAVEOUT hwo, WAVEHDR* pwh, UINT cbwh);
MMRESULT waveOutClose(HWAVEOUT hwo);

// Adds a stream to the shared output device, which opens as a write opens it. The
// stream is asked for samples until it answers false or is stopped; it must outlive
// that. MMSYSERR_NODRIVER when there is no device.
MMRESULT WaveOutStartStream(CWaveStream* pStream);
// Once this returns the stream is no longer asked; the device closes as with the last
// handle when nothing else uses it.
MMRESULT WaveOutStopStream(CWaveStream* pStream);
// Whether the stream still sounds: started, neither stopped nor finished.
bool WaveOutIsStreamPlaying(CWaveStream* pStream);

// Why the shared output device could not be had, in SDL's own words; empty while it is
// open or before it was first asked for.
std::string GetOutputDeviceError();

// What the output tells on its own, for the program to show.
enum class EWaveOutEvent
{
    NoDevice,   // no output device could be had; told once in a session
    DeviceLost, // the device stopped, or could not be opened again
    DeviceBack, // a lost device opened again
};

struct CWaveOutEvent
{
    EWaveOutEvent eKind;
    std::string strText; // one line: what happened, with the driver and SDL's reason
};

// The output's events, on the thread of the call that noticed them or on the output's
// own. A listener must not call the waveOut functions.
CEventChannel<CWaveOutEvent>& GetWaveOutEvents();

// Whether the output device was lost and has not opened again since. Asking looks at the
// open device itself, so a loss shows at once, not only once the device falls idle.
bool IsOutputDeviceLost();

// The time a write had to come by to reach the output where the header last written to
// hwo started, at the pace the output keeps now: a sound written t after that time is
// heard t after it. Empty until the output has settled, once that device is gone, and
// on a driver that is not a sound server.
std::optional<std::chrono::steady_clock::time_point> GetOutputStartTime(HWAVEOUT hwo);

// What the output device plays.
struct WaveOutDeviceFormat
{
    int nRate = 0;
    int nChannels = 0;
    bool bFloat = false; // 32-bit float samples; otherwise signed 16-bit
};
// The drivers that report no sound server's format (SDL's disk and dummy drivers) get
// this one: 16-bit mono at four times the handles' rate, so that every fourth output
// sample is a mixed sample itself.
inline constexpr WaveOutDeviceFormat kWaveOutFallbackFormat = {44100, 1, false};
