// SPDX-License-Identifier: MIT
// Fast strums by hand: the mouse swept across all six strings with one motion a
// millisecond, stopping just past the last string and held there before the release.
// Every string crossed must sound, and sound during the sweep, not at the release.
#include "audio_analysis.h"
#include "velantro_session.h"

#include <gtest/gtest.h>
// After GoogleTest: Xlib's macros (Bool, None, Status) would break its templates.
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

#include <algorithm>
#include <chrono>
#include <sstream>
#include <thread>

namespace
{

using namespace std::chrono_literals;
using audio_analysis::kSampleRate;
using audio_analysis::kSilence;

constexpr std::size_t kSweeps = 10;
// Left of slot 5 (x 25) to 5 pixels past slot 0 (x 95), across the middle of the strings.
constexpr int kSweepFromX = 10;
constexpr int kSweepToX = 100;
constexpr int kSweepY = 100;
constexpr int kStepX = 3;
constexpr auto kMotionGap = 1ms;
// A string is heard in a window this long (about 0.19 s) that holds its tone, all of
// it before the release.
constexpr std::size_t kSweepWindow = 2048;
constexpr std::size_t kWindowStep = kSweepWindow / 16;
// How far past what the file held once the program answered the strings that it had
// started by then may lie: the file grows 4096 bytes (512 mixed samples) at a time, and
// a string starts with the output's next period (32 mixed samples).
constexpr std::size_t kPickedUp = 1024;
// Silence this long separates one sweep's sound from the next.
constexpr std::size_t kQuietBetween = 2000;
// Reading the whole recording takes time that the program may need on a busy machine.
constexpr int kRecordingPollMs = 50;

// Where each sweep's sound begins: the first sample out of silence after a long quiet.
std::vector<std::size_t> SoundStarts(const std::vector<std::uint8_t>& samples)
{
    std::vector<std::size_t> starts;
    std::size_t nQuiet = kQuietBetween;
    for (std::size_t i = 0; i < samples.size(); ++i)
    {
        if (samples[i] == kSilence)
        {
            ++nQuiet;
            continue;
        }
        if (nQuiet >= kQuietBetween)
            starts.push_back(i);
        nQuiet = 0;
    }
    return starts;
}

// Samples of silence at the end of the recording.
std::size_t TrailingQuiet(const std::vector<std::uint8_t>& samples)
{
    const auto it = std::find_if(samples.rbegin(), samples.rend(), [](std::uint8_t n) { return n != kSilence; });
    return static_cast<std::size_t>(it - samples.rbegin());
}

// Real pointer motions straight from XTest, with their own timing: each waits for no
// answer, so that they go out a millisecond apart.
class CFastPointer
{
public:
    CFastPointer() : m_pDisplay(XOpenDisplay(nullptr)) {}
    ~CFastPointer()
    {
        if (m_pDisplay)
            XCloseDisplay(m_pDisplay);
    }
    CFastPointer(const CFastPointer&) = delete;
    CFastPointer& operator=(const CFastPointer&) = delete;

    bool IsOpen() const { return m_pDisplay != nullptr; }

    void MoveTo(int x, int y)
    {
        XTestFakeMotionEvent(m_pDisplay, -1, x, y, 0);
        XFlush(m_pDisplay);
    }
    // Until the server has taken every event sent so far.
    void Sync() { XSync(m_pDisplay, False); }

private:
    Display* m_pDisplay;
};

class SweepTest : public testing::Test
{
protected:
    void TearDown() override
    {
        if (m_session.Child().IsRunning())
        {
            EXPECT_TRUE(m_session.Display().SendCloseRequest(m_session.MainWindow()));
            EXPECT_TRUE(m_session.WaitForExit(kPatienceMs)) << "still running after the close request";
        }
        EXPECT_EQ(m_session.Child().GetExitCode(), 0) << m_session.GetStderr();
        EXPECT_EQ(m_session.SanitizerReports(), "");
    }

    // The diagram's top-left corner on the screen: where the window's picture holds the
    // diagram's own.
    bool FindDiagram(int* px, int* py)
    {
        const CScreenImage diagram = m_session.SettledDiagram();
        const CScreenImage window = m_session.CaptureWindow();
        const CXDisplay::Rect rect = m_session.Display().GetRect(m_session.MainWindow());
        const auto rowMatches = [&](int dx, int dy, int y) {
            for (int x = 0; x < diagram.m_nWidth; ++x)
            {
                const CRgb a = window.At(dx + x, dy + y);
                const CRgb b = diagram.At(x, y);
                if (a.r != b.r || a.g != b.g || a.b != b.b)
                    return false;
            }
            return true;
        };
        for (int dy = 0; dy + diagram.m_nHeight <= window.m_nHeight; ++dy)
            for (int dx = 0; dx + diagram.m_nWidth <= window.m_nWidth; ++dx)
            {
                // The strings' row first: it tells most places apart at once.
                bool bMatch = rowMatches(dx, dy, kSweepY);
                for (int y = 0; bMatch && y < diagram.m_nHeight; ++y)
                    bMatch = rowMatches(dx, dy, y);
                if (bMatch)
                {
                    *px = rect.x + dx;
                    *py = rect.y + dy;
                    return true;
                }
            }
        return false;
    }

    CVelantroSession m_session;
};

TEST_F(SweepTest, EveryStringOfAFastSweepSoundsDuringTheSweep)
{
    const CVelantroSession::Choice choice = CVelantroSession::FindChord(AllSounding, 6, 1);
    ASSERT_NE(choice.pChord, nullptr) << "the book has no chord with six sounding strings";
    const CChord& chord = *choice.pChord;
    const std::vector<double> freq = CVelantroSession::Frequencies(chord);
    ASSERT_TRUE(m_session.Start()) << m_session.GetError();
    ASSERT_EQ(m_session.GetScale(), 1);
    ASSERT_TRUE(m_session.Choose(choice));
    // The two pictures are read one after the other: a cursor that blinks in between
    // over the diagram's area parts them until the next look.
    int nLeft = 0, nTop = 0;
    ASSERT_TRUE(WaitUntil([&] { return FindDiagram(&nLeft, &nTop); }, kPatienceMs))
        << "the diagram is not in the window's picture";

    CFastPointer pointer;
    ASSERT_TRUE(pointer.IsOpen());
    CXDisplay& display = m_session.Display();
    const auto recorded = [&] { return audio_analysis::ReadRecording(m_session.GetRecordingPath()); };
    // Where each release came in the recording: nothing after it counts.
    std::vector<std::size_t> releases;
    for (std::size_t nSweep = 0; nSweep < kSweeps; ++nSweep)
    {
        // The start of the sweep and the press, each handled by the program first.
        ASSERT_TRUE(display.MovePointer(nLeft + kSweepFromX, nTop + kSweepY) && m_session.WaitUntilIdle());
        ASSERT_TRUE(display.Button(1, true) && m_session.WaitUntilIdle());
        for (int x = kSweepFromX + kStepX;; x += kStepX)
        {
            pointer.MoveTo(nLeft + std::min(x, kSweepToX), nTop + kSweepY);
            if (x >= kSweepToX)
                break;
            std::this_thread::sleep_for(kMotionGap);
        }
        pointer.Sync();
        // Held still past the last string until the program has handled the sweep, and
        // the recording holds a window past all that it started by then: what the release
        // sounded would start after that point.
        ASSERT_TRUE(m_session.WaitUntilIdle());
        const std::size_t nHandled = m_session.RecordedSamples();
        std::size_t nRecorded = 0;
        ASSERT_TRUE(WaitUntil(
            [&] {
                const std::vector<std::uint8_t> samples = recorded();
                nRecorded = samples.size();
                return SoundStarts(samples).size() > nSweep && nRecorded >= nHandled + kPickedUp + kSweepWindow;
            },
            kPatienceMs, kRecordingPollMs))
            << "sweep " << nSweep << " was not heard";
        releases.push_back(nRecorded);
        ASSERT_TRUE(display.Button(1, false));
        // Every string falls silent, long enough to tell this sweep's sound from the next.
        ASSERT_TRUE(WaitUntil([&] { return TrailingQuiet(recorded()) >= kQuietBetween; }, kPatienceMs,
                              kRecordingPollMs))
            << "sweep " << nSweep << " does not end";
    }

    EXPECT_TRUE(m_session.Display().SendCloseRequest(m_session.MainWindow()));
    EXPECT_TRUE(m_session.WaitForExit(kPatienceMs));
    const std::vector<std::uint8_t> samples = audio_analysis::ReadRecording(m_session.GetRecordingPath());
    const std::vector<std::size_t> starts = SoundStarts(samples);
    ASSERT_EQ(starts.size(), kSweeps)
        << "one sound per sweep; heard at " << audio_analysis::DescribeOnsets(starts);

    // Each string, heard near its full amplitude in a window between the sweep's first
    // sound and its release, or not at all: a missing string reads only the other
    // strings' leakage, a few units. Where the window lies tells how long after the
    // sweep's first sound the string came.
    for (std::size_t nSweep = 0; nSweep < starts.size(); ++nSweep)
    {
        std::ostringstream heard;
        for (int nSlot = 5; nSlot >= 0; --nSlot)
        {
            double dMagnitude = 0.0;
            std::size_t nAt = 0;
            for (std::size_t n = starts[nSweep]; n + kSweepWindow <= releases[nSweep]; n += kWindowStep)
            {
                const double d =
                    audio_analysis::ToneMagnitude(samples, static_cast<std::ptrdiff_t>(n), kSweepWindow, freq[nSlot]);
                if (d > dMagnitude)
                {
                    dMagnitude = d;
                    nAt = n - starts[nSweep];
                }
            }
            heard << " slot " << nSlot << ": " << dMagnitude << " at +" << nAt;
            EXPECT_GT(dMagnitude, 8.0) << "sweep " << nSweep << ", slot " << nSlot << " (" << freq[nSlot]
                                        << " Hz) did not sound during the sweep";
        }
        RecordProperty("sweep_" + std::to_string(nSweep),
                       std::to_string(static_cast<int>(1000.0 * static_cast<double>(starts[nSweep]) / kSampleRate)) +
                           " ms:" + heard.str());
    }
}

} // namespace
