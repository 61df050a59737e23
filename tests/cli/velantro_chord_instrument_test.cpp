// SPDX-License-Identifier: MIT
// --instrument, --tuning, --capo and --left-handed, and the instruments command, as a
// user runs them: the generated books, their JSON, naming, diagrams and sound.
#include "chord_program.h"

#include "pitch_model.h"
#include "plucked_strum.h"
#include "signal_analysis.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sndfile.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

namespace
{

std::vector<float> ReadSamples(const std::string& strPath)
{
    SF_INFO info{};
    SNDFILE* pFile = sf_open(strPath.c_str(), SFM_READ, &info);
    if (!pFile)
        return {};
    std::vector<float> samples(static_cast<std::size_t>(info.frames));
    sf_read_float(pFile, samples.data(), info.frames);
    sf_close(pFile);
    return samples;
}

// The pitch classes of scientific-pitch names: "G2" and "G4" are both G.
std::set<std::string> NoteLetters(const nlohmann::json& notes)
{
    std::set<std::string> letters;
    for (const auto& note : notes)
    {
        std::string strNote = note.get<std::string>();
        while (!strNote.empty() && (std::isdigit(static_cast<unsigned char>(strNote.back())) || strNote.back() == '-'))
            strNote.pop_back();
        letters.insert(strNote);
    }
    return letters;
}

TEST(VelantroChordInstruments, ListsEveryInstrumentAndTuningWithItsOpenStrings)
{
    const CProgramRun run = RunChordProgram({"instruments"});
    ASSERT_EQ(run.nStatus, 0) << run.strErr;
    for (const char* pszLine : {"guitar (20 frets)", "  standard: E2 A2 D3 G3 B3 E4", "  drop-d: D2 A2 D3 G3 B3 E4",
                                "  dadgad: D2 A2 D3 G3 A3 D4", "guitar7 (24 frets)", "  standard: B1 E2 A2 D3 G3 B3 E4",
                                "bass (20 frets)", "  standard: E1 A1 D2 G2", "ukulele (15 frets)",
                                "  standard: G4 C4 E4 A4", "mandolin (20 frets)", "  standard: G3 D4 A4 E5"})
    {
        const std::vector<std::string> lines = Lines(run.strOut);
        EXPECT_NE(std::find(lines.begin(), lines.end(), pszLine), lines.end()) << pszLine;
    }
}

// One voicing's JSON as show --json gives it once an instrument option is given.
TEST(VelantroChordInstruments, ShowGivesTheInstrumentTheRealFretsAndTheSoundingNotes)
{
    struct SCase
    {
        std::vector<std::string> m_args;
        const char* m_pszInstrument;
        std::vector<std::string> m_tuning;
        int m_nCapo;
        std::vector<int> m_frets;
        std::set<std::string> m_letters;
    };
    const std::vector<SCase> cases = {
        // A capo at 2: G is played as the F shape above it, every sounding fret at 2 or more.
        {{"show", "G", "--capo", "2", "--json"},
         "guitar",
         {"E2", "A2", "D3", "G3", "B3", "E4"},
         2,
         {3, 5, 5, 4, 3, 3},
         {"G", "B", "D"}},
        {{"show", "C", "--instrument", "ukulele", "--json"}, "ukulele", {"G4", "C4", "E4", "A4"}, 0, {0, 0, 0, 3},
         {"C", "E", "G"}},
        {{"--instrument", "ukulele", "--capo", "2", "show", "D", "--json"},
         "ukulele",
         {"G4", "C4", "E4", "A4"},
         2,
         {2, 2, 2, 5},
         {"D", "F#", "A"}},
        {{"show", "D", "--tuning", "D2 A2 D3 G3 B3 E4", "--json"},
         "guitar",
         {"D2", "A2", "D3", "G3", "B3", "E4"},
         0,
         {0, 0, 0, 2, 3, 2},
         {"D", "F#", "A"}},
        {{"show", "G", "--instrument", "mandolin", "--json"}, "mandolin", {"G3", "D4", "A4", "E5"}, 0, {0, 0, 2, 3},
         {"G", "B", "D"}},
    };
    for (const SCase& c : cases)
    {
        const CProgramRun run = RunChordProgram(c.m_args);
        ASSERT_EQ(run.nStatus, 0) << run.strErr;
        const nlohmann::json chord = nlohmann::json::parse(run.strOut);
        EXPECT_EQ(chord["instrument"], c.m_pszInstrument) << run.strOut;
        EXPECT_EQ(chord["tuning"].get<std::vector<std::string>>(), c.m_tuning) << run.strOut;
        EXPECT_EQ(chord["capo"], c.m_nCapo);
        EXPECT_EQ(chord["frets"].get<std::vector<int>>(), c.m_frets) << run.strOut;
        EXPECT_EQ(NoteLetters(chord["notes"]), c.m_letters) << run.strOut;
        for (const char* pszKey : {"name", "root", "position"})
            EXPECT_TRUE(chord.contains(pszKey)) << pszKey;
    }
}

// The fingers and barres a songbook prints, beside the real frets: a barre's fret counts
// from the nut as the frets do, above a capo too.
TEST(VelantroChordInstruments, ShowGivesTheFingersAndBarresOfTheInstrumentsShape)
{
    struct SCase
    {
        std::vector<std::string> m_args;
        std::vector<int> m_fingers;
        nlohmann::json m_barres;
    };
    const std::vector<SCase> cases = {
        {{"show", "G", "--instrument", "ukulele", "--json"}, {0, 1, 3, 2}, nlohmann::json::array()},
        // The E-flat shape two frets above the nut: index across fret 8, ring across 10.
        {{"show", "F", "--capo", "2", "--json"},
         {0, 1, 3, 3, 3, 1},
         {{{"fret", 8}, {"first", 5}, {"last", 1}, {"finger", 1}},
          {{"fret", 10}, {"first", 4}, {"last", 2}, {"finger", 3}}}},
    };
    for (const SCase& c : cases)
    {
        const CProgramRun run = RunChordProgram(c.m_args);
        ASSERT_EQ(run.nStatus, 0) << run.strErr;
        const nlohmann::json chord = nlohmann::json::parse(run.strOut);
        EXPECT_EQ(chord["fingers"].get<std::vector<int>>(), c.m_fingers) << run.strOut;
        EXPECT_EQ(chord["barres"], c.m_barres) << run.strOut;
    }
}

TEST(VelantroChordInstruments, WithoutTheOptionsTheJsonIsAsItWas)
{
    const nlohmann::json chord = nlohmann::json::parse(RunChordProgram({"show", "C", "--json"}).strOut);
    EXPECT_FALSE(chord.contains("instrument"));
    EXPECT_TRUE(chord.contains("label"));
}

TEST(VelantroChordInstruments, ListsTheInstrumentsBookWithAFretForEachString)
{
    const CProgramRun run = RunChordProgram({"--instrument", "bass", "list", "E", "--json"});
    ASSERT_EQ(run.nStatus, 0) << run.strErr;
    const nlohmann::json chords = nlohmann::json::parse(run.strOut);
    ASSERT_GT(chords.size(), 40u);
    for (const auto& chord : chords)
    {
        EXPECT_EQ(chord["instrument"], "bass");
        EXPECT_EQ(chord["frets"].size(), 4u) << chord.dump();
    }
    EXPECT_EQ(Lines(RunChordProgram({"list", "--instrument", "ukulele", "C"}).strOut).front(), "C");
}

TEST(VelantroChordInstruments, NamesAsManyFretsAsTheInstrumentHasStrings)
{
    struct SCase
    {
        std::vector<std::string> m_args;
        const char* m_pszFirst;
    };
    for (const SCase& c : {SCase{{"--instrument", "ukulele", "name", "0003"}, "C"},
                           SCase{{"--instrument", "ukulele", "name", "0232"}, "G"},
                           SCase{{"--instrument", "ukulele", "name", "2000"}, "Am"},
                           SCase{{"--tuning", "drop-d", "name", "0x0232"}, "D"},
                           SCase{{"--instrument", "guitar7", "name", "xx32010"}, "C"},
                           SCase{{"--capo", "2", "name", "x,5,4,2,3,2"}, "D"}})
    {
        const CProgramRun run = RunChordProgram(c.m_args);
        ASSERT_EQ(run.nStatus, 0) << run.strErr;
        EXPECT_EQ(Lines(run.strOut).front(), c.m_pszFirst);
    }
    const CProgramRun six = RunChordProgram({"--instrument", "ukulele", "name", "x32010"});
    EXPECT_EQ(six.nStatus, 2);
    EXPECT_NE(six.strErr.find("4 strings"), std::string::npos) << six.strErr;
    const CProgramRun below = RunChordProgram({"--capo", "3", "name", "x32010"});
    EXPECT_EQ(below.nStatus, 2);
    EXPECT_NE(below.strErr.find("capo"), std::string::npos) << below.strErr;
}

TEST(VelantroChordInstruments, RefusesAnInstrumentOrTuningOrCapoThereIsNoneOf)
{
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"--instrument", "banjo", "show", "C"}, {"--tuning", "drop-q", "show", "C"},
          {"--tuning", "D2 A2 H3", "show", "C"}})
    {
        const CProgramRun run = RunChordProgram(args);
        EXPECT_EQ(run.nStatus, 1) << args[1];
        EXPECT_NE(run.strErr.find("velantro-chord instruments"), std::string::npos) << run.strErr;
    }
    EXPECT_EQ(RunChordProgram({"--capo", "13", "show", "C"}).nStatus, 2);
    // A slash chord beyond the book is composed on the guitar in standard tuning alone.
    for (const bool bAll : {false, true})
    {
        std::vector<std::string> args = {"--instrument", "ukulele", "show", "C/B"};
        if (bAll)
            args.push_back("--all");
        const CProgramRun composed = RunChordProgram(args);
        EXPECT_EQ(composed.nStatus, 1) << bAll;
        EXPECT_EQ(composed.strOut, "");
    }
}

// The left hand's diagram is the right hand's mirrored, string for string; the name is not.
TEST(VelantroChordInstruments, TheLeftHandedDiagramMirrorsTheStrings)
{
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"show", "Am"}, {"--instrument", "ukulele", "show", "G"}})
    {
        std::vector<std::string> left = args;
        left.push_back("--left-handed");
        const std::vector<std::string> right = Lines(RunChordProgram(args, {{"LC_ALL", "C"}}).strOut);
        const std::vector<std::string> mirrored = Lines(RunChordProgram(left, {{"LC_ALL", "C"}}).strOut);
        ASSERT_EQ(right.size(), mirrored.size());
        EXPECT_EQ(right.front(), mirrored.front());
        for (std::size_t i = 1; i < right.size(); ++i)
        {
            // The marks' line is trimmed at its end; pad it to the strings' width first.
            std::string strRight = right[i];
            strRight.resize(right[2].size(), ' ');
            std::string strMirrored = mirrored[i];
            strMirrored.resize(right[2].size(), ' ');
            EXPECT_EQ(std::string(strRight.rbegin(), strRight.rend()), strMirrored) << i;
        }
    }
}

// --highlight counts the instrument's own strings: all of a ukulele's are its four.
TEST(VelantroChordInstruments, HighlightLightsTheInstrumentsOwnStrings)
{
    const auto picture = [](const std::string& strStrings) {
        const CProgramRun run =
            RunChordProgram({"--instrument", "ukulele", "render", "C", "-o", "-", "--format", "svg", "--highlight", strStrings});
        EXPECT_EQ(run.nStatus, 0) << strStrings << ": " << run.strErr;
        return run.strOut;
    };
    EXPECT_EQ(picture("all"), picture("1,2,3,4"));
    EXPECT_NE(picture("4"), picture("none"));
    EXPECT_NE(picture("4"), picture("1"));
}

TEST(VelantroChordInstruments, ShowSaysCapo)
{
    const CProgramRun run = RunChordProgram({"show", "G", "--capo", "2"});
    ASSERT_EQ(run.nStatus, 0) << run.strErr;
    EXPECT_NE(Lines(run.strOut)[2].find("capo 2"), std::string::npos) << run.strOut; // beside the nut
}

// One string, by its real fret from the nut: the real pitch, measured in the file.
TEST(VelantroChordInstruments, TheModelledVoiceSoundsTheInstrumentsRealPitch)
{
    const CScratchDir dir;
    struct SCase
    {
        std::vector<std::string> m_args;
        int m_nPitch;
    };
    for (const SCase& c : {SCase{{"--capo", "2", "--frets", "x,x,x,x,x,2"}, 66},   // F#4 above the capo
                           SCase{{"--instrument", "ukulele", "--frets", "0xxx"}, 67}, // the high G
                           SCase{{"--instrument", "bass", "--frets", "x5xx"}, 38},    // D2
                           SCase{{"--tuning", "drop-d", "--frets", "0xxxxx"}, 38}})
    {
        std::vector<std::string> args = {"strum", "--voice", "nylon", "-o", dir.File("s.wav")};
        args.insert(args.end(), c.m_args.begin(), c.m_args.end());
        const CProgramRun run = RunChordProgram(args);
        ASSERT_EQ(run.nStatus, 0) << run.strErr;
        const std::vector<float> samples = ReadSamples(dir.File("s.wav"));
        const double dExpected = EqualTemperedFrequency(c.m_nPitch);
        const double dMeasured = signal_analysis::PeakFrequency(samples, 48000.0, 14400, 32768, dExpected);
        EXPECT_NEAR(signal_analysis::Cents(dMeasured, dExpected), 0.0, 2.0) << c.m_args[1] << ": " << dMeasured;
    }
}

// The pocket voice tunes its six strings as the window does, an octave above the real
// pitch: the strum's lowest string, alone until the next starts, is heard at that pitch.
TEST(VelantroChordInstruments, ThePocketVoiceSoundsARetunedOrCapoedGuitarAsTheWindowDoes)
{
    const CScratchDir dir;
    struct SCase
    {
        std::vector<std::string> m_args;
        int m_nPitch; // the lowest string's, as the pocket voice sounds it
    };
    for (const SCase& c : {SCase{{"D", "--tuning", "drop-d"}, 38 + 12},      // the low D, D2
                           SCase{{"A", "--capo", "2"}, 45 + 12},             // 320003 above the capo, A2
                           SCase{{"D", "--tuning", "D2 A2 D3 G3 B3 E4"}, 38 + 12},
                           SCase{{"F", "--tuning", "drop-d", "--capo", "3"}, 41 + 12}}) // 000232 above it, F2
    {
        std::vector<std::string> args = {"strum", "--gap", "1000", "-o", dir.File("p.wav")};
        args.insert(args.end(), c.m_args.begin(), c.m_args.end());
        const CProgramRun run = RunChordProgram(args);
        ASSERT_EQ(run.nStatus, 0) << run.strErr;
        const std::vector<float> samples = ReadSamples(dir.File("p.wav"));
        ASSERT_GT(samples.size(), 4096u);
        // The window's note table where it holds the pitch, equal temperament below it.
        const int nIndex = c.m_nPitch - theory::kNoteTableFirstPitch;
        const double dExpected = nIndex >= 0 ? pitch::kNoteTable[nIndex] : EqualTemperedFrequency(c.m_nPitch);
        const double dMeasured = signal_analysis::PeakFrequency(samples, 11025.0, 0, 4096, dExpected);
        EXPECT_NEAR(signal_analysis::Cents(dMeasured, dExpected), 0.0, 10.0) << c.m_args[2] << ": " << dMeasured;
    }
    // Four strings are more or fewer than its six voices hold.
    const CProgramRun ukulele = RunChordProgram({"--instrument", "ukulele", "strum", "C", "-o", dir.File("u.wav")});
    EXPECT_EQ(ukulele.nStatus, 2);
    EXPECT_NE(ukulele.strErr.find("six strings, the ukulele 4"), std::string::npos) << ukulele.strErr;
    EXPECT_NE(ukulele.strErr.find("--voice"), std::string::npos) << ukulele.strErr;
    EXPECT_EQ(RunChordProgram({"--instrument", "guitar7", "play", "C"}).nStatus, 2);
}

} // namespace
