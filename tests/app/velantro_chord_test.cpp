// SPDX-License-Identifier: MIT
// The program as a guitarist uses it: choose a chord, see it drawn, strum it with the
// button, the context menu and the mouse, and hear each string at its pitch.
#include "audio_analysis.h"
#include "chord_picture.h"
#include "strum_frames.h"
#include "string_voice.h"
#include "strum.h"
#include "velantro_session.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <string>
#include <vector>

namespace
{

bool SomeMuted(const CChord& chord)
{
    return !AllSounding(chord) && chord.GetFret(4) >= 0;
}

std::vector<int> SoundingSlots(const CChord& chord)
{
    std::vector<int> slots;
    const std::vector<double> freq = CVelantroSession::Frequencies(chord);
    for (int nSlot = 5; nSlot >= 0; --nSlot)
        if (freq[nSlot] > 0.0)
            slots.push_back(nSlot);
    return slots;
}

class ChordTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_FALSE(CVelantroSession::Book().m_roots.empty())
            << "no chords in " << CVelantroSession::ChordBookPath();
    }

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

    // Ends the program with the close request and returns what it sounded.
    std::vector<std::uint8_t> EndAndListen()
    {
        EXPECT_TRUE(m_session.Display().SendCloseRequest(m_session.MainWindow()));
        EXPECT_TRUE(m_session.WaitForExit(kPatienceMs));
        return audio_analysis::ReadRecording(m_session.GetRecordingPath());
    }

    void ExpectPicture(const CChord& chord, unsigned nMask, const CScreenImage& diagram)
    {
        const auto diffs = chord_picture::Differences(diagram, chord, nMask);
        EXPECT_TRUE(diffs.empty()) << Narrow(chord.GetName()) << " with mask " << nMask << ":\n"
                                   << chord_picture::Join(diffs);
    }

    CVelantroSession m_session;
};

TEST_F(ChordTest, StartsWithTheFirstRootAndAWhiteDiagram)
{
    ASSERT_TRUE(m_session.Start()) << m_session.GetError();
    EXPECT_TRUE(chord_picture::IsBlank(m_session.SettledDiagram())) << "the diagram area is not white at start";
    const CScreenImage window = m_session.CaptureWindow();
    EXPECT_TRUE(m_session.ShowsRoot(window));
    EXPECT_TRUE(m_session.ShowsChords(window));

    // The list holds the first root's chords: its first entry is the book's first chord.
    const CChord& first = CVelantroSession::Book().m_roots[0].m_chords[0];
    ASSERT_TRUE(m_session.ChooseChord(0));
    ExpectPicture(first, 0, m_session.SettledDiagram());

    // A different chord does not match this picture: the check itself can fail.
    const CVelantroSession::Choice other = CVelantroSession::FindChord([&](const CChord& chord) {
        return !chord_picture::Differences(m_session.CaptureDiagram(), chord, 0).empty();
    });
    EXPECT_NE(other.pChord, nullptr);
}

TEST_F(ChordTest, ChoosingARootKeepsThePictureUntilAChordIsChosen)
{
    const CVelantroSession::Choice choice =
        CVelantroSession::FindChord([](const CChord& chord) { return chord.GetPosition() != 0; }, 6, 1);
    ASSERT_NE(choice.pChord, nullptr) << "the book has no chord with a base fret";
    ASSERT_TRUE(m_session.Start()) << m_session.GetError();

    ASSERT_TRUE(m_session.ChooseChord(0));
    // The drawing, without the controls that lie over the diagram's area.
    const auto drawing = [&] { return chord_picture::Drawing(m_session.SettledDiagram()).m_rgb; };
    const auto before = drawing();
    if (choice.nRoot != 0)
    {
        ASSERT_TRUE(m_session.ChooseRoot(choice.nRoot, static_cast<int>(CVelantroSession::Book().m_roots.size())));
        ASSERT_TRUE(m_session.WaitUntilIdle());
        EXPECT_EQ(drawing(), before) << "choosing a root changed the diagram";
    }
    ASSERT_TRUE(m_session.ChooseChord(choice.nIndex));
    const CScreenImage diagram = m_session.SettledDiagram();
    ExpectPicture(*choice.pChord, 0, diagram);
    CVelantroSession::SaveShot(diagram, "chord_with_base_fret");
}

TEST_F(ChordTest, PlayChordStrumsEveryStringLowestFirst)
{
    const CVelantroSession::Choice choice = CVelantroSession::FindChord(AllSounding, 6, 1);
    ASSERT_NE(choice.pChord, nullptr) << "the book has no chord with six sounding strings";
    const CChord& chord = *choice.pChord;
    ASSERT_TRUE(m_session.Start()) << m_session.GetError();
    ASSERT_TRUE(m_session.Choose(choice));
    ExpectPicture(chord, 0, m_session.SettledDiagram());
    CVelantroSession::SaveShot(m_session.CaptureWindow(), "chord_chosen");

    CVelantroSession::RecordingMark before;
    const CStrumFrames frames = CStrumFrames::Watch(
        m_session, [&] { return m_session.MarkRecording(&before) && m_session.PressPlay(); });
    ASSERT_TRUE(frames.m_bStarted);
    EXPECT_EQ(frames.Order(), SoundingSlots(chord)) << frames.Describe();
    EXPECT_EQ(frames.m_masks.back(), 0u) << "a string stays lit after the strum";
    // Each string stays lit for its 100 ms until the next one lights.
    const std::vector<double> seen = frames.Lighting().second;
    for (std::size_t i = 1; i < seen.size(); ++i)
    {
        EXPECT_GT(seen[i] - seen[i - 1], 60.0) << "string " << i << " of the strum";
        EXPECT_LT(seen[i] - seen[i - 1], 170.0) << "string " << i << " of the strum";
    }
    std::string strSeen;
    for (const double d : seen)
        strSeen += (strSeen.empty() ? "" : " ") + std::to_string(static_cast<int>(d));
    RecordProperty("strings_first_lit_ms", strSeen);
    bool bMidStrum = false;
    for (std::size_t i = 0; i < frames.m_masks.size(); ++i)
        if (frames.m_masks[i] != 0)
        {
            ExpectPicture(chord, frames.m_masks[i], m_session.DiagramOf(frames.m_windows[i]));
            if (!bMidStrum && frames.m_masks[i] == 0x08)
            {
                bMidStrum = true;
                CVelantroSession::SaveShot(frames.m_windows[i], "mid_strum");
            }
        }
    EXPECT_TRUE(bMidStrum) << "no capture showed slot 3 lit";

    const std::vector<int> slots = SoundingSlots(chord);
    EXPECT_TRUE(m_session.WaitUntilHeard(slots.size())) << "the strum is not all in the recording";
    CVelantroSession::RecordingMark after;
    ASSERT_TRUE(m_session.MarkRecording(&after));
    const std::vector<std::uint8_t> samples = EndAndListen();
    const std::vector<std::size_t> onsets = audio_analysis::FindOnsets(samples);
    ASSERT_EQ(onsets.size(), slots.size()) << audio_analysis::DescribeOnsets(onsets);
    RecordProperty("onsets", audio_analysis::DescribeOnsets(onsets));

    // The onsets on the clock, at the pace that the recording kept during the strum.
    const double dPerSecond = CVelantroSession::SamplesPerSecond(before, after);
    ASSERT_GT(dPerSecond, 0.0);
    RecordProperty("recorded_samples_per_second", static_cast<int>(std::lround(dPerSecond)));
    const auto msAfterFirst = [&](std::size_t i) {
        return 1000.0 * static_cast<double>(onsets[i] - onsets[0]) / dPerSecond;
    };
    // The strum keeps a schedule counted from its first string: string i is due i gaps
    // after it, so one held up (the window's thread waiting its turn on a busy machine)
    // moves no later one. Within half a gap after its time each string keeps its place in
    // the rhythm. None comes before it, beyond the wobble of the recording's own clock: its
    // thread sleeps whole milliseconds and on a busy machine wakes late now and then,
    // which holds the recording back (by up to 16 ms over a strum, seen under stress-ng).
    // The gap itself is the middle one, which no one string moves, to what the onsets are
    // read to (the onset finder's hop of 32 samples, the pace, the timer's millisecond).
    const double dGapMs = std::chrono::duration<double, std::milli>(kStrumGap).count();
    constexpr double kClockWobbleMs = 25.0;
    constexpr double kReadToMs = 10.0;
    std::vector<double> gaps;
    std::string strOnsetsMs;
    for (std::size_t i = 1; i < onsets.size(); ++i)
    {
        const double dDueMs = dGapMs * static_cast<double>(i);
        EXPECT_GT(msAfterFirst(i), dDueMs - kClockWobbleMs) << "string " << i << " of the strum came early";
        EXPECT_LT(msAfterFirst(i), dDueMs + dGapMs / 2) << "string " << i << " of the strum came late";
        gaps.push_back(msAfterFirst(i) - msAfterFirst(i - 1));
        strOnsetsMs += (strOnsetsMs.empty() ? "" : " ") + std::to_string(std::lround(msAfterFirst(i)));
    }
    RecordProperty("onsets_after_first_ms", strOnsetsMs);
    std::nth_element(gaps.begin(), gaps.begin() + static_cast<std::ptrdiff_t>(gaps.size() / 2), gaps.end());
    EXPECT_NEAR(gaps[gaps.size() / 2], dGapMs, kReadToMs) << "the strum's gap; onsets at " << strOnsetsMs
                                                          << " ms after the first";

    const std::vector<double> freq = CVelantroSession::Frequencies(chord);
    for (std::size_t i = 0; i < onsets.size(); ++i)
    {
        const std::size_t nNext = i + 1 < onsets.size() ? onsets[i + 1] : onsets[i] + 1200;
        const std::size_t nPrev = i > 0 ? onsets[i - 1] : 0;
        const std::size_t nWindow = std::min(nNext - onsets[i], onsets[i] - nPrev) - 150;
        const int nSlot = slots[i];
        const double dWanted = freq[nSlot];
        const double dHeard = audio_analysis::NewPitch(samples, onsets[i], nWindow, dWanted);
        EXPECT_EQ(audio_analysis::NewNote(samples, onsets[i], nWindow), audio_analysis::NearestNote(dWanted))
            << "slot " << nSlot;
        EXPECT_NEAR(dHeard, dWanted, dWanted * 0.01) << "slot " << nSlot;
    }
}

TEST_F(ChordTest, DraggingAcrossTheStringsStartsTheCrossedOnesTogether)
{
    const CVelantroSession::Choice choice = CVelantroSession::FindChord(SomeMuted);
    ASSERT_NE(choice.pChord, nullptr) << "the book has no chord with a muted string";
    const CChord& chord = *choice.pChord;
    ASSERT_TRUE(m_session.Start()) << m_session.GetError();
    ASSERT_TRUE(m_session.Choose(choice));
    ExpectPicture(chord, 0, m_session.SettledDiagram());

    // Across all six, then from the left of slot 4 to its right only, then back across
    // slots 3 and 2 above the strings' ends, which counts nothing.
    // Each drag waits until the tones of the one before have ended in the recording.
    ASSERT_TRUE(m_session.DragDiagram(10, 100, {{110, 100}}));
    ASSERT_TRUE(m_session.WaitUntilHeard(1)) << "no tone after the drag across all";
    ASSERT_TRUE(m_session.DragDiagram(32, 120, {{46, 120}}));
    ASSERT_TRUE(m_session.WaitUntilHeard(2)) << "no tone after the drag over slot 4";
    ASSERT_TRUE(m_session.DragDiagram(75, 60, {{45, 60}}));
    // A tone's length past the last drag, which would be heard in it.
    ASSERT_TRUE(m_session.WaitUntilRecorded(m_session.RecordedSamples() + CStringVoice::kSampleCount));
    EXPECT_EQ(chord_picture::LitStrings(m_session.SettledDiagram()), 0u) << "a string stays lit after the drag";

    const std::vector<std::uint8_t> samples = EndAndListen();
    const std::vector<std::size_t> onsets = audio_analysis::FindOnsets(samples);
    ASSERT_EQ(onsets.size(), 2u) << audio_analysis::DescribeOnsets(onsets);
    RecordProperty("onsets", audio_analysis::DescribeOnsets(onsets));

    const std::vector<double> freq = CVelantroSession::Frequencies(chord);
    std::vector<int> wanted;
    for (int nSlot = 5; nSlot >= 0; --nSlot)
        if (freq[nSlot] > 0.0)
            wanted.push_back(audio_analysis::NearestNote(freq[nSlot]));
    std::sort(wanted.begin(), wanted.end());
    wanted.erase(std::unique(wanted.begin(), wanted.end()), wanted.end());
    EXPECT_EQ(audio_analysis::NewNotes(samples, onsets[0], 2048), wanted) << "strings of the full drag";
    EXPECT_EQ(audio_analysis::NewNotes(samples, onsets[1], 2048),
              std::vector<int>{audio_analysis::NearestNote(freq[4])})
        << "the drag over slot 4 alone";
}

TEST_F(ChordTest, ContextMenuPlayChordStrums)
{
    const CVelantroSession::Choice choice = CVelantroSession::FindChord(SomeMuted);
    ASSERT_NE(choice.pChord, nullptr);
    ASSERT_TRUE(m_session.Start()) << m_session.GetError();
    ASSERT_TRUE(m_session.Choose(choice));
    m_session.SettledDiagram();

    const CStrumFrames frames =
        CStrumFrames::Watch(m_session, [&] { return m_session.PlayFromContextMenu(); });
    ASSERT_TRUE(frames.m_bStarted);
    EXPECT_EQ(frames.Order(), SoundingSlots(*choice.pChord)) << frames.Describe();
    EXPECT_TRUE(m_session.WaitUntilHeard(SoundingSlots(*choice.pChord).size()));
    const std::vector<std::size_t> onsets = audio_analysis::FindOnsets(EndAndListen());
    EXPECT_EQ(onsets.size(), SoundingSlots(*choice.pChord).size()) << audio_analysis::DescribeOnsets(onsets);
}

TEST_F(ChordTest, PlayBeforeAnyChordPlaysNothing)
{
    ASSERT_TRUE(m_session.Start()) << m_session.GetError();
    const CStrumFrames frames = CStrumFrames::Watch(m_session, [&] { return m_session.PressPlay(); });
    ASSERT_TRUE(frames.m_bStarted);
    EXPECT_TRUE(frames.Order().empty()) << "a string lit without a chord";
    EXPECT_TRUE(m_session.Child().IsRunning());
    EXPECT_TRUE(audio_analysis::FindOnsets(EndAndListen()).empty());
}

} // namespace
