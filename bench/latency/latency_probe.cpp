// SPDX-License-Identifier: MIT
// Drives a window with XTest and listens at the sound server: the time from each input
// event to the first sample of the sound it causes at the server's mixer (the null
// sink's monitor, read with its own latency taken off), strum gaps, and the main
// thread's CPU time per motion event.
//
//   velantro_latency_probe click X Y TRIALS PAUSE_MS
//   velantro_latency_probe drag X0 X1 Y TRIALS PAUSE_MS
//   velantro_latency_probe strum|strumkey X Y TRIALS [PAUSE_MS]
//   velantro_latency_probe motion X0 X1 Y EVENTS PID
//   velantro_latency_probe voices X Y BLOCKS
// voices clicks the play button at (X, Y) with the pocket and the steel voice in turn
// (View, then P or S), pocket-steel-steel-pocket in each block so that a drift of the
// machine falls on both alike.
#include "chord.h"
#include "pitch_model.h"
#include "string_voice.h"

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <pulse/error.h>
#include <pulse/simple.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

namespace
{

using Clock = std::chrono::steady_clock;
constexpr int kRate = 44100;
constexpr int kChunk = 64; // frames per read
// The first sound after silence: well above the noise of a resampled silence.
constexpr int kSoundLevel = 300;
// A tone whose waveform matches the recording less well than this is not placed to a
// fraction of a millisecond: the program's 8-bit mix clips while four or more strings ring.
constexpr double kSureMatch = 0.9;
// The strings of the strum, slot 5 first: "C (8fr)" of the program, and the floor's.
const std::vector<double> kStrumFreqs = {261.63, 392.00, 523.25, 659.26, 783.99, 1046.50};

// The program's tones at the monitor's rate: each string's voice as the pitch model
// makes it, brought up to the mixer's rate by linear interpolation, as the device does.
std::vector<std::vector<double>> ProgramTones()
{
    const WAVEFORMATEX format = CStringVoice::GetVoiceFormat();
    const double dStep = static_cast<double>(format.nSamplesPerSec) / kRate;
    std::vector<std::vector<double>> tones;
    for (std::size_t k = 0; k < kStrumFreqs.size(); ++k)
    {
        const int nSlot = CChord::kStringCount - 1 - static_cast<int>(k);
        std::vector<BYTE> voice(CStringVoice::kSampleCount);
        CStringVoice::SynthesizeSamples(format, kStrumFreqs[k], pitch::kAmplitude[nSlot], voice.data());
        std::vector<double> tone;
        for (double dAt = 0; dAt + 1 < static_cast<double>(voice.size()); dAt += dStep)
        {
            const auto i = static_cast<std::size_t>(dAt);
            const double dPart = dAt - static_cast<double>(i);
            tone.push_back((1 - dPart) * (voice[i] - 128.0) + dPart * (voice[i + 1] - 128.0));
        }
        tones.push_back(std::move(tone));
    }
    return tones;
}

// The floor's tones (latency_floor.c): a cosine that fades out linearly over 20000 frames.
std::vector<std::vector<double>> FloorTones()
{
    std::vector<std::vector<double>> tones;
    for (const double dFreq : kStrumFreqs)
    {
        std::vector<double> tone(20000);
        for (std::size_t n = 0; n < tone.size(); ++n)
            tone[n] = std::cos(static_cast<double>(n) * 6.2831853 * dFreq / kRate) *
                      static_cast<double>(tone.size() - n) / static_cast<double>(tone.size());
        tones.push_back(std::move(tone));
    }
    return tones;
}

double Ms(Clock::time_point t)
{
    return std::chrono::duration<double, std::milli>(t.time_since_epoch()).count();
}

// Reads the monitor on its own thread; every sample gets the time it left the mixer:
// the time of the read that returned it, less the stream's latency and the samples
// after it in the read. (The monitor has no samples while the sink is idle, so the
// sample count alone is no clock.)
class CMonitor
{
public:
    bool Open(const char* pszDevice)
    {
        const pa_sample_spec sampleFormat{PA_SAMPLE_S16LE, kRate, 1};
        pa_buffer_attr attr{};
        attr.maxlength = static_cast<uint32_t>(-1);
        attr.fragsize = kChunk * 2;
        int nError = 0;
        m_pStream = pa_simple_new(nullptr, "velantro-latency-probe", PA_STREAM_RECORD, pszDevice, "monitor", &sampleFormat,
                                  nullptr, &attr, &nError);
        if (!m_pStream)
        {
            std::fprintf(stderr, "cannot record %s: %s\n", pszDevice, pa_strerror(nError));
            return false;
        }
        m_thread = std::thread([this] { Run(); });
        return true;
    }
    ~CMonitor()
    {
        m_bStop = true;
        if (m_thread.joinable())
            m_thread.join();
        if (m_pStream)
            pa_simple_free(m_pStream);
    }

    // The first sound after dFrom that rises out of what rang before it, timed by the
    // monitor's sample clock (which assumes the sink ran throughout): quiet is the loudest sample in the 50 ms before dFrom, the
    // sound the first sample above four times that (and kSoundLevel). Negative while none.
    double RisingSound(double dFrom)
    {
        std::lock_guard lock(m_mutex);
        const auto it = std::lower_bound(m_times.begin(), m_times.end(), dFrom);
        if (it == m_times.end())
            return -1.0;
        const double dOrigin = Origin(static_cast<std::size_t>(it - m_times.begin()));
        const double dClick = std::ceil((dFrom - dOrigin) * kRate / 1000.0);
        if (dClick < static_cast<double>(m_nDropped) || dClick >= static_cast<double>(m_nDropped + m_samples.size()))
            return -1.0;
        const auto nClick = static_cast<std::size_t>(dClick) - static_cast<std::size_t>(m_nDropped);
        const std::size_t nBefore = std::min<std::size_t>(nClick, kRate / 20);
        int nQuiet = 0;
        for (std::size_t i = nClick - nBefore; i < nClick; ++i)
            nQuiet = std::max(nQuiet, std::abs(m_samples[i]));
        const int nLevel = std::max(kSoundLevel, 4 * nQuiet);
        for (std::size_t i = nClick; i < m_samples.size(); ++i)
            if (std::abs(m_samples[i]) > nLevel)
                return dOrigin + static_cast<double>(m_nDropped + i) * 1000.0 / kRate;
        return -1.0;
    }

    // The loudest sample of the last nMs of the monitor.
    int RecentPeak(int nMs)
    {
        std::lock_guard lock(m_mutex);
        const std::size_t nCount = std::min(m_samples.size(), static_cast<std::size_t>(nMs) * kRate / 1000);
        int nPeak = 0;
        for (std::size_t i = m_samples.size() - nCount; i < m_samples.size(); ++i)
            nPeak = std::max(nPeak, std::abs(m_samples[i]));
        return nCount == 0 ? 1 << 15 : nPeak;
    }

    // Time (ms) of the first sound after dFrom, or a negative value.
    double FirstSound(double dFrom)
    {
        std::lock_guard lock(m_mutex);
        for (std::size_t i = 0; i < m_samples.size(); ++i)
            if (m_times[i] >= dFrom && std::abs(m_samples[i]) > kSoundLevel)
                return m_times[i];
        return -1.0;
    }

    // When each tone of a strum started, in order, between dFrom and dUntil (ms), to a
    // fraction of a sample: each tone's known waveform is fitted where it best matches
    // what is left of the recording, with the stretch just before it silent, and then
    // taken out, so the strings still ringing do not hide the next one's start. The times
    // are the monitor's own sample clock from the first tone on; negative for a tone
    // never heard.
    std::vector<double> Onsets(double dFrom, double dUntil, const std::vector<std::vector<double>>& tones)
    {
        std::lock_guard lock(m_mutex);
        std::size_t nBegin = 0;
        while (nBegin < m_times.size() && m_times[nBegin] < dFrom)
            ++nBegin;
        std::size_t nEnd = nBegin;
        while (nEnd < m_times.size() && m_times[nEnd] < dUntil)
            ++nEnd;
        std::vector<double> rest(m_samples.begin() + static_cast<std::ptrdiff_t>(nBegin),
                                 m_samples.begin() + static_cast<std::ptrdiff_t>(nEnd));
        constexpr std::ptrdiff_t kQuiet = kRate / 200; // 5 ms before the start
        constexpr std::ptrdiff_t kMatch = kRate / 50;  // 20 ms after it
        const auto nRest = static_cast<std::ptrdiff_t>(rest.size());
        std::vector<double> onsets;
        m_matches.clear();
        std::ptrdiff_t nSearch = kQuiet;
        std::ptrdiff_t nSearchEnd = kRate / 4;
        double dFirst = -1.0, dOrigin = 0.0;
        for (const std::vector<double>& tone : tones)
        {
            double dToneEnergy = 0;
            for (std::ptrdiff_t j = 0; j < kMatch; ++j)
                dToneEnergy += tone[static_cast<std::size_t>(j)] * tone[static_cast<std::size_t>(j)];
            // Normalised match at each start: 1 where the recording is this tone alone.
            const auto match = [&](std::ptrdiff_t t) {
                double dCross = 0, dEnergy = 0;
                for (std::ptrdiff_t j = -kQuiet; j < kMatch; ++j)
                {
                    const double v = rest[static_cast<std::size_t>(t + j)];
                    dEnergy += v * v;
                    if (j >= 0)
                        dCross += v * tone[static_cast<std::size_t>(j)];
                }
                return dCross > 0 && dEnergy > 0 ? dCross / std::sqrt(dEnergy * dToneEnergy) : 0.0;
            };
            std::ptrdiff_t nBest = -1;
            double dBest = 0;
            for (std::ptrdiff_t t = nSearch; t + kMatch < nRest && t < nSearchEnd; ++t)
                if (const double d = match(t); d > dBest)
                {
                    dBest = d;
                    nBest = t;
                }
            // The 8-bit mix clips while several strings ring, so what is taken out of the
            // recording leaves some behind: a fair match is still the tone.
            if (nBest < 0 || dBest < 0.3)
            {
                onsets.push_back(-1.0);
                m_matches.push_back(dBest);
                continue;
            }
            // Between samples: the vertex of the parabola through the peak and its neighbours.
            const double dLeft = match(nBest - 1), dRight = match(nBest + 1);
            const double dCurve = dLeft - 2 * dBest + dRight;
            const double dShift = dCurve < 0 ? 0.5 * (dLeft - dRight) / dCurve : 0.0;
            const double dAt = static_cast<double>(nBest) + dShift;
            if (dFirst < 0)
            {
                dFirst = m_times[nBegin + static_cast<std::size_t>(nBest)] + dShift * 1000.0 / kRate;
                dOrigin = dAt;
            }
            onsets.push_back(dAt);
            m_matches.push_back(dBest);
            // Take the tone out, at the gain it was heard with.
            double dCross = 0;
            for (std::ptrdiff_t j = 0; j < kMatch; ++j)
                dCross += rest[static_cast<std::size_t>(nBest + j)] * tone[static_cast<std::size_t>(j)];
            const double dGain = dCross / dToneEnergy;
            for (std::size_t j = 0; j < tone.size() && nBest + static_cast<std::ptrdiff_t>(j) < nRest; ++j)
                rest[static_cast<std::size_t>(nBest) + j] -= dGain * tone[j];
            // The next string is due 100 ms later; a gap off by more than 30 ms is no
            // question of timing.
            nSearch = nBest + kRate * 7 / 100;
            nSearchEnd = nBest + kRate * 13 / 100;
        }
        for (double& d : onsets)
            if (d >= 0)
                d = dFirst + (d - dOrigin) * 1000.0 / kRate;
        return onsets;
    }

    // How well each tone of the last Onsets matched (1 is a perfect match).
    std::vector<double> Matches()
    {
        std::lock_guard lock(m_mutex);
        return m_matches;
    }

    // The first onset after dFrom, waiting up to nTimeoutMs; negative if none.
    double FirstOnset(double dFrom, int nTimeoutMs)
    {
        const auto deadline = Clock::now() + std::chrono::milliseconds(nTimeoutMs);
        while (Clock::now() < deadline)
        {
            const double dSound = FirstSound(dFrom);
            if (dSound >= 0)
                return dSound;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return -1.0;
    }

private:
    // Under the lock. The time (ms) at which sample 0 would have left the mixer by the
    // monitor's sample clock near sample i: the median of the origins that the reads of the
    // half second around it give.
    // One read's own time is off by its wake-up and the latency reported with it, by
    // several milliseconds at times, which would place a sound before the click that
    // caused it; the samples themselves come at the sink's steady rate while it runs.
    double Origin(std::size_t i) const
    {
        const std::uint64_t nAt = m_nDropped + i;
        std::vector<double> origins;
        for (const SRead& read : m_reads)
            if (read.m_nLast + kRate / 4 >= nAt && read.m_nLast <= nAt + kRate / 4)
                origins.push_back(read.m_dOrigin);
        std::nth_element(origins.begin(), origins.begin() + static_cast<std::ptrdiff_t>(origins.size() / 2), origins.end());
        return origins[origins.size() / 2];
    }

    void Run()
    {
        std::vector<int16_t> chunk(kChunk);
        while (!m_bStop)
        {
            int nError = 0;
            if (pa_simple_read(m_pStream, chunk.data(), chunk.size() * 2, &nError) < 0)
                return;
            const double dNow = Ms(Clock::now());
            const double dLatency = static_cast<double>(pa_simple_get_latency(m_pStream, &nError)) / 1000.0;
            std::lock_guard lock(m_mutex);
            for (int i = 0; i < kChunk; ++i)
            {
                m_samples.push_back(chunk[i]);
                m_times.push_back(dNow - dLatency - static_cast<double>(kChunk - 1 - i) * 1000.0 / kRate);
            }
            const std::uint64_t nLast = m_nDropped + m_samples.size() - 1;
            m_reads.push_back({nLast, m_times.back() - static_cast<double>(nLast) * 1000.0 / kRate});
            if (m_samples.size() > 60u * kRate)
            {
                m_samples.erase(m_samples.begin(), m_samples.begin() + 30 * kRate);
                m_times.erase(m_times.begin(), m_times.begin() + 30 * kRate);
                m_nDropped += 30 * kRate;
                m_reads.erase(m_reads.begin(), std::lower_bound(m_reads.begin(), m_reads.end(), m_nDropped,
                                                                [](const SRead& read, std::uint64_t n) { return read.m_nLast < n; }));
            }
        }
    }

    struct SRead
    {
        std::uint64_t m_nLast; // the read's last sample, counted from the first
        double m_dOrigin;      // the time (ms) that sample 0 would have left the mixer
    };

    pa_simple* m_pStream = nullptr;
    std::vector<SRead> m_reads;
    std::uint64_t m_nDropped = 0; // samples erased from the front
    std::thread m_thread;
    std::atomic<bool> m_bStop = false;
    std::mutex m_mutex;
    std::vector<int> m_samples;
    std::vector<double> m_times;
    std::vector<double> m_matches;
};

void Sleep(int nMs)
{
    std::this_thread::sleep_for(std::chrono::milliseconds(nMs));
}

void MoveTo(Display* pDisplay, int x, int y)
{
    XTestFakeMotionEvent(pDisplay, -1, x, y, 0);
    XFlush(pDisplay);
}

void Button(Display* pDisplay, bool bDown)
{
    XTestFakeButtonEvent(pDisplay, 1, bDown ? True : False, 0);
    XFlush(pDisplay);
}

// The trials' median and 90th percentile, and how many were never heard.
void PrintTrials(const char* pszWhat, const std::vector<double>& values)
{
    std::vector<double> heard;
    for (double d : values)
        if (d >= 0)
            heard.push_back(d);
    std::sort(heard.begin(), heard.end());
    const auto at = [&](double p) { return heard.empty() ? -1.0 : heard[static_cast<std::size_t>(p * static_cast<double>(heard.size() - 1) + 0.5)]; };
    std::printf("%s median %.2f p90 %.2f min %.2f max %.2f (n %zu, unheard %zu)\n", pszWhat, at(0.5), at(0.9), at(0.0),
                at(1.0), heard.size(), values.size() - heard.size());
}

// Median, quartiles and range of the values.
void PrintSpread(const char* pszWhat, std::vector<double> values, std::size_t nUnheard)
{
    std::sort(values.begin(), values.end());
    const auto at = [&](double p) {
        if (values.empty())
            return -1.0;
        const double dAt = p * static_cast<double>(values.size() - 1);
        const auto i = static_cast<std::size_t>(dAt);
        const double dPart = dAt - static_cast<double>(i);
        return i + 1 < values.size() ? (1 - dPart) * values[i] + dPart * values[i + 1] : values[i];
    };
    std::printf("%s median %.2f q1 %.2f q3 %.2f iqr %.2f min %.2f max %.2f (n %zu, unheard %zu)\n", pszWhat, at(0.5),
                at(0.25), at(0.75), at(0.75) - at(0.25), at(0.0), at(1.0), values.size(), nUnheard);
}

void Key(Display* pDisplay, const char* pszKey)
{
    const KeyCode nKey = XKeysymToKeycode(pDisplay, XStringToKeysym(pszKey));
    XTestFakeKeyEvent(pDisplay, nKey, True, 0);
    XTestFakeKeyEvent(pDisplay, nKey, False, 0);
    XFlush(pDisplay);
}

void PrintGaps(const std::vector<double>& gaps)
{
    double dSum = 0, dMin = 1e9, dMax = 0;
    int nOff = 0;
    for (double d : gaps)
    {
        dSum += d;
        dMin = std::min(dMin, d);
        dMax = std::max(dMax, d);
        nOff += (d < 98.0 || d > 102.0) ? 1 : 0;
    }
    std::printf("strum_gap_ms mean %.2f min %.2f max %.2f (n %zu, outside 100 +- 2 ms: %d)\n",
                gaps.empty() ? 0.0 : dSum / static_cast<double>(gaps.size()), dMin, dMax, gaps.size(), nOff);
}

long MainThreadTicks(int nPid)
{
    std::ifstream file("/proc/" + std::to_string(nPid) + "/task/" + std::to_string(nPid) + "/stat");
    std::string strStat((std::istreambuf_iterator<char>(file)), {});
    std::istringstream in(strStat.substr(strStat.rfind(')') + 2));
    std::string strField;
    long nUser = 0, nSystem = 0;
    for (int n = 3; n <= 15 && in >> strField; ++n)
    {
        if (n == 14)
            nUser = std::stol(strField);
        if (n == 15)
            nSystem = std::stol(strField);
    }
    return nUser + nSystem;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2)
    {
        std::fprintf(stderr, "usage: %s click|drag|strum|motion ...\n", argv[0]);
        return 2;
    }
    const std::string strMode = argv[1];
    std::vector<int> args;
    for (int i = 2; i < argc; ++i)
        args.push_back(std::atoi(argv[i]));
    Display* pDisplay = XOpenDisplay(nullptr);
    if (!pDisplay)
    {
        std::fprintf(stderr, "no X display\n");
        return 1;
    }
    if (strMode == "motion" && args.size() == 5)
    {
        // A sweep back and forth, one event per 5 ms so that none is merged with the next.
        const int x0 = args[0], x1 = args[1], y = args[2], nEvents = args[3], nPid = args[4];
        MoveTo(pDisplay, x0, y);
        Sleep(100);
        Button(pDisplay, true);
        Sleep(100);
        const long nBefore = MainThreadTicks(nPid);
        int x = x0, dx = 1;
        for (int i = 0; i < nEvents; ++i)
        {
            x += dx;
            if (x >= x1 || x <= x0)
                dx = -dx;
            MoveTo(pDisplay, x, y + (i % 2));
            Sleep(5);
        }
        Sleep(300);
        const long nAfter = MainThreadTicks(nPid);
        Button(pDisplay, false);
        std::printf("ui_ms_per_motion %.3f\n", static_cast<double>(nAfter - nBefore) * 1000.0 /
                                                   static_cast<double>(sysconf(_SC_CLK_TCK)) / nEvents);
        return 0;
    }
    CMonitor monitor;
    const char* pszDevice = std::getenv("VELANTRO_MONITOR");
    if (!monitor.Open(pszDevice ? pszDevice : nullptr))
        return 1;
    // A null sink that just got a new client may hold its streams back for a moment.
    Sleep(2000);
    if (strMode == "click" && args.size() == 4)
    {
        std::vector<double> results;
        MoveTo(pDisplay, args[0], args[1]);
        Sleep(200);
        for (int n = 0; n < args[2]; ++n)
        {
            const double dStart = Ms(Clock::now());
            Button(pDisplay, true);
            Button(pDisplay, false);
            const double dOnset = monitor.FirstOnset(dStart, 1000);
            results.push_back(dOnset < 0 ? -1.0 : dOnset - dStart);
            Sleep(args[3]);
        }
        PrintTrials("click_to_mixer_ms", results);
    }
    else if (strMode == "voices" && args.size() == 3)
    {
        // Each click once the last has faded below -50 dBFS for 100 ms: the device is still
        // open for both voices (the pocket voice's closes 0.5 s after its last tone, the
        // steel voice's once its strings are inaudible), so the two paths start alike.
        constexpr int kQuiet = 100;
        // The first steel click of a block finds its strings silent (the voice was just
        // chosen); the second finds them still ringing, below -50 dBFS, and a ringing
        // string crossfades into its new pluck over 1 ms.
        std::vector<double> pocket, steel, fresh, ringing, differences, freshDifferences, ringingDifferences;
        std::size_t nPocketUnheard = 0, nSteelUnheard = 0;
        MoveTo(pDisplay, args[0], args[1]);
        Sleep(200);
        bool bSteel = false;
        Key(pDisplay, "F10");
        Sleep(300);
        Key(pDisplay, "p");
        Sleep(300);
        for (int nBlock = 0; nBlock < args[2]; ++nBlock)
        {
            double dPocket = 0, dSteel = 0, dFresh = 0, dRinging = 0;
            int nHeard = 0;
            for (int nTrial = 0; nTrial < 4; ++nTrial)
            {
                const bool bWantSteel = nTrial == 1 || nTrial == 2;
                if (bWantSteel != bSteel)
                {
                    Key(pDisplay, "F10");
                    Sleep(300);
                    Key(pDisplay, bWantSteel ? "s" : "p");
                    Sleep(300);
                    bSteel = bWantSteel;
                }
                const auto deadline = Clock::now() + std::chrono::seconds(30);
                while (monitor.RecentPeak(100) >= kQuiet && Clock::now() < deadline)
                    Sleep(20);
                const double dStart = Ms(Clock::now());
                Button(pDisplay, true);
                Button(pDisplay, false);
                double dOnset = -1.0;
                for (int n = 0; n < 200 && dOnset < 0; ++n)
                {
                    Sleep(5);
                    dOnset = monitor.RisingSound(dStart);
                }
                std::vector<double>& results = bSteel ? steel : pocket;
                if (dOnset < 0)
                {
                    ++(bSteel ? nSteelUnheard : nPocketUnheard);
                    continue;
                }
                results.push_back(dOnset - dStart);
                (bSteel ? dSteel : dPocket) += (dOnset - dStart) / 2;
                if (nTrial == 1)
                    fresh.push_back(dFresh = dOnset - dStart);
                if (nTrial == 2)
                    ringing.push_back(dRinging = dOnset - dStart);
                ++nHeard;
                // The strum's six strings, before the wait for quiet.
                Sleep(700);
            }
            if (nHeard == 4)
            {
                differences.push_back(dSteel - dPocket);
                freshDifferences.push_back(dFresh - dPocket);
                ringingDifferences.push_back(dRinging - dPocket);
            }
        }
        PrintSpread("pocket_click_to_mixer_ms", pocket, nPocketUnheard);
        PrintSpread("steel_click_to_mixer_ms", steel, nSteelUnheard);
        const std::size_t nIncomplete = static_cast<std::size_t>(args[2]) - differences.size();
        PrintSpread("steel_minus_pocket_ms", differences, nIncomplete);
        PrintSpread("steel_silent_click_to_mixer_ms", fresh, 0);
        PrintSpread("steel_silent_minus_pocket_ms", freshDifferences, nIncomplete);
        PrintSpread("steel_ringing_click_to_mixer_ms", ringing, 0);
        PrintSpread("steel_ringing_minus_pocket_ms", ringingDifferences, nIncomplete);
    }
    else if (strMode == "drag" && args.size() == 5)
    {
        std::vector<double> results;
        for (int n = 0; n < args[3]; ++n)
        {
            MoveTo(pDisplay, args[0], args[2]);
            Sleep(50);
            Button(pDisplay, true);
            Sleep(50);
            const double dStart = Ms(Clock::now());
            MoveTo(pDisplay, args[1], args[2]);
            const double dOnset = monitor.FirstOnset(dStart, 1000);
            results.push_back(dOnset < 0 ? -1.0 : dOnset - dStart);
            Button(pDisplay, false);
            Sleep(args[4]);
        }
        PrintTrials("drag_to_mixer_ms", results);
    }
    else if ((strMode == "strum" || strMode == "strumkey") && (args.size() == 3 || args.size() == 4))
    {
        // strum clicks at (x, y); strumkey presses "s" there.
        std::vector<double> gaps;
        int nUnsure = 0;
        MoveTo(pDisplay, args[0], args[1]);
        Sleep(200);
        const KeyCode nKey = XKeysymToKeycode(pDisplay, XStringToKeysym("s"));
        const std::vector<std::vector<double>> tones = strMode == "strum" ? ProgramTones() : FloorTones();
        for (int n = 0; n < args[2]; ++n)
        {
            const double dStart = Ms(Clock::now());
            if (strMode == "strum")
            {
                Button(pDisplay, true);
                Button(pDisplay, false);
            }
            else
            {
                XTestFakeKeyEvent(pDisplay, nKey, True, 0);
                XTestFakeKeyEvent(pDisplay, nKey, False, 0);
                XFlush(pDisplay);
            }
            Sleep(args.size() == 4 ? args[3] : 1500);
            // From before the click: the first string may sound within 5 ms of it, and its
            // fit needs the quiet stretch before it.
            const std::vector<double> onsets = monitor.Onsets(dStart - 20, dStart + 1100, tones);
            if (std::getenv("VELANTRO_LATENCY_VERBOSE"))
            {
                std::printf("strum %d onsets:", n);
                for (double d : onsets)
                    std::printf(" %.2f", d - dStart);
                std::printf(" (match");
                for (double d : monitor.Matches())
                    std::printf(" %.2f", d);
                std::printf(")\n");
            }
            const std::vector<double> matches = monitor.Matches();
            for (std::size_t i = 1; i < onsets.size(); ++i)
                if (onsets[i] < 0 || onsets[i - 1] < 0)
                    std::printf("strum %d: string %zu not heard\n", n, onsets[i] < 0 ? i : i - 1);
                else if (matches[i] < kSureMatch || matches[i - 1] < kSureMatch)
                {
                    // Not counted: a poor match may be placed anywhere in its search window.
                    ++nUnsure;
                    std::printf("strum %d: gap %zu uncertain, %.2f ms (matches %.2f, %.2f)\n", n, i,
                                onsets[i] - onsets[i - 1], matches[i - 1], matches[i]);
                }
                else
                    gaps.push_back(onsets[i] - onsets[i - 1]);
        }
        PrintGaps(gaps);
        std::printf("strum_gaps_uncertain %d\n", nUnsure);
    }
    else
    {
        std::fprintf(stderr, "bad arguments for %s\n", strMode.c_str());
        return 2;
    }
    XCloseDisplay(pDisplay);
    return 0;
}
