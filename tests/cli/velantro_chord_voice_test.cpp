// SPDX-License-Identifier: MIT
// strum and play with a modelled voice and with --frets, as a user runs them.
#include "chord_program.h"

#include "plucked_strum.h"
#include "plucked_voice.h"
#include "signal_analysis.h"

#include <gtest/gtest.h>

#include <sndfile.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace
{

struct CSound
{
    SF_INFO info{};
    std::vector<float> samples;
};

CSound ReadSound(const std::string& strPath)
{
    CSound sound;
    SNDFILE* pFile = sf_open(strPath.c_str(), SFM_READ, &sound.info);
    if (!pFile)
        return sound;
    sound.samples.resize(static_cast<std::size_t>(sound.info.frames));
    sf_read_float(pFile, sound.samples.data(), sound.info.frames);
    sf_close(pFile);
    return sound;
}

class CVoiceCommandTest : public ::testing::Test
{
protected:
    CProgramRun Run(std::vector<std::string> args, const std::map<std::string, std::string>& env = {})
    {
        args.insert(args.begin(), {"--library", m_dir.File("book.txt")});
        return RunChordProgram(args, env);
    }

    void SetUp() override { m_dir.Write("book.txt", kTestBook); }

    CScratchDir m_dir;
};

TEST_F(CVoiceCommandTest, AModelledVoiceWrites16BitAt48kHzAsWavOrFlac)
{
    for (const char* pszFile : {"c.wav", "c.flac"})
    {
        const CProgramRun run = Run({"strum", "C", "--voice", "steel", "-o", m_dir.File(pszFile)});
        ASSERT_EQ(run.nStatus, 0) << run.strErr;
        const CSound sound = ReadSound(m_dir.File(pszFile));
        EXPECT_EQ(sound.info.samplerate, 48000) << pszFile;
        EXPECT_EQ(sound.info.channels, 1);
        EXPECT_EQ(sound.info.format & SF_FORMAT_SUBMASK, SF_FORMAT_PCM_16);
        EXPECT_EQ(sound.info.format & SF_FORMAT_TYPEMASK, std::string(pszFile).ends_with(".flac") ? SF_FORMAT_FLAC : SF_FORMAT_WAV);
        // A few seconds: it rings out, it does not stop short or run on.
        EXPECT_GT(sound.samples.size(), 48000u);
        EXPECT_LT(sound.samples.size(), 12u * 48000u);
        EXPECT_LT(signal_analysis::PeakDecibels(sound.samples), -1.0);
    }
}

// One string, named by its frets from the nut: the real guitar's pitch, measured in the file.
TEST_F(CVoiceCommandTest, FretsPlayAnyShapeEvenOneStringAtItsRealPitch)
{
    struct CCase
    {
        const char* pszFrets;
        int nPitch;
    };
    for (const CCase& c : {CCase{"0xxxxx", 40}, CCase{"x,x,x,x,x,12", 76}, CCase{"xx5xxx", 55}})
    {
        const CProgramRun run = Run({"strum", "--frets", c.pszFrets, "--voice", "nylon", "-o", m_dir.File("s.wav")});
        ASSERT_EQ(run.nStatus, 0) << run.strErr;
        const CSound sound = ReadSound(m_dir.File("s.wav"));
        const double dExpected = EqualTemperedFrequency(c.nPitch);
        const double dMeasured = signal_analysis::PeakFrequency(sound.samples, 48000.0, 14400, 32768, dExpected);
        EXPECT_NEAR(signal_analysis::Cents(dMeasured, dExpected), 0.0, 2.0) << c.pszFrets << ": " << dMeasured << " Hz";
    }
}

// The pocket voice stays the default and plays a shape as it plays the book's chord.
TEST_F(CVoiceCommandTest, ThePocketVoiceIsTheDefaultAndFretsGiveTheBooksSamples)
{
    ASSERT_EQ(Run({"strum", "C", "-o", m_dir.File("name.wav")}).nStatus, 0);
    ASSERT_EQ(Run({"strum", "--frets", "x32010", "--voice", "pocket", "-o", m_dir.File("frets.wav")}).nStatus, 0);
    const CSound sound = ReadSound(m_dir.File("name.wav"));
    EXPECT_EQ(sound.info.samplerate, 11025);
    EXPECT_EQ(sound.info.format & SF_FORMAT_SUBMASK, SF_FORMAT_PCM_U8);
    EXPECT_EQ(ReadAll(m_dir.File("name.wav")), ReadAll(m_dir.File("frets.wav")));
}

TEST_F(CVoiceCommandTest, RefusesAShapeWithANameNoChordAtAllAndUnknownVoices)
{
    struct CCase
    {
        std::vector<std::string> args;
        int nStatus;
        const char* pszSays;
    };
    const std::string strOut = m_dir.File("x.wav");
    const std::vector<CCase> cases = {
        {{"strum", "C", "--frets", "x32010", "-o", strOut}, 2, "--frets"},
        {{"strum", "-o", strOut}, 2, "NAME or --frets"},
        {{"strum", "--frets", "x32010", "--voicing", "2", "-o", strOut}, 2, "--voicing"},
        {{"strum", "C", "--voice", "banjo", "-o", strOut}, 2, "banjo"},
        {{"play", "C", "--voice", "harp"}, 2, "harp"},
        {{"strum", "--frets", "x3201", "-o", strOut}, 1, "x3201"},
    };
    for (const CCase& c : cases)
    {
        const CProgramRun run = Run(c.args);
        EXPECT_EQ(run.nStatus, c.nStatus) << c.pszSays;
        EXPECT_NE(run.strErr.find(c.pszSays), std::string::npos) << run.strErr;
        EXPECT_EQ(std::count(run.strErr.begin(), run.strErr.end(), '\n'), 1) << run.strErr;
    }
    EXPECT_TRUE(m_dir.List() == std::vector<std::string>{"book.txt"});
}

// On SDL's disk driver the device is 16-bit mono at 44.1 kHz: the strum is made at that
// rate and lands in the recording sample for sample, as rendered offline at that rate.
TEST_F(CVoiceCommandTest, PlayMixesAModelledVoiceAtTheDevicesOwnRate)
{
    const std::string strRecording = m_dir.File("device.raw");
    const CProgramRun run = Run({"play", "--frets", "xxxxx0", "--voice", "steel"},
                                {{"SDL_AUDIODRIVER", "disk"}, {"SDL_DISKAUDIOFILE", strRecording}});
    ASSERT_EQ(run.nStatus, 0) << run.strErr;
    const std::string strBytes = ReadAll(strRecording);
    std::vector<std::int16_t> recording(strBytes.size() / 2);
    std::copy_n(strBytes.data(), recording.size() * 2, reinterpret_cast<char*>(recording.data()));

    const std::vector<float> expected =
        CPluckedStrum(*FindPluckedVoice("steel"), 44100.0, 6, {{5, EqualTemperedFrequency(64), 0.0}}).RenderAll();
    const auto first = std::find_if(recording.begin(), recording.end(), [](std::int16_t n) { return n != 0; });
    const auto nFirstExpected =
        std::find_if(expected.begin(), expected.end(), [](float f) { return std::lrint(f * 32768.0f) != 0; }) -
        expected.begin();
    ASSERT_NE(first, recording.end());
    const std::size_t nOffset = static_cast<std::size_t>(first - recording.begin()) - static_cast<std::size_t>(nFirstExpected);
    ASSERT_GE(recording.size(), nOffset + expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i)
        ASSERT_EQ(recording[nOffset + i], std::lrint(std::clamp(expected[i] * 32768.0f, -32768.0f, 32767.0f)))
            << "sample " << i;
}

} // namespace
