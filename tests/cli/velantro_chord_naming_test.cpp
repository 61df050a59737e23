// SPDX-License-Identifier: MIT
// velantro-chord name and the JSON of list and show, read back from the real program.
#include "chord_program.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

namespace
{

void ExpectOneLineError(const CProgramRun& run, const std::string& strNamed)
{
    EXPECT_NE(run.nStatus, 0);
    EXPECT_EQ(std::count(run.strErr.begin(), run.strErr.end(), '\n'), 1) << run.strErr;
    EXPECT_EQ(run.strErr.rfind("velantro-chord: ", 0), 0u) << run.strErr;
    EXPECT_NE(run.strErr.find(strNamed), std::string::npos) << run.strErr;
}

struct CNameCase
{
    std::vector<std::string> args; // after "name"
    std::vector<std::string> first; // the names that must come first, in order
};

// Several shapes, or shapes read from standard input, give one line each: the frets and
// their names; a shape without a name is its frets alone; a bad shape stops with status 2.
TEST(VelantroChordName, ManyShapesGiveOneLineEach)
{
    const CProgramRun run = RunChordProgram({"name", "x32010", "2x0003", "xx0xx0"});
    EXPECT_EQ(run.nStatus, 0) << run.strErr;
    EXPECT_EQ(Lines(run.strOut), (std::vector<std::string>{"x32010 C", "2x0003 G/F# Gmaj7/F#", "xx0xx0"}));

    const CProgramRun piped = RunChordProgram({"name", "-"}, {}, "x32010\n\n2x0003\n");
    EXPECT_EQ(piped.nStatus, 0) << piped.strErr;
    EXPECT_EQ(Lines(piped.strOut), (std::vector<std::string>{"x32010 C", "2x0003 G/F# Gmaj7/F#"}));

    const CProgramRun json = RunChordProgram({"name", "x32010", "x6444x", "--json"});
    EXPECT_EQ(json.nStatus, 0) << json.strErr;
    const nlohmann::json all = nlohmann::json::parse(json.strOut);
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[1]["names"][0], "B/D#");
    EXPECT_EQ(all[1]["notes"][0]["note"], "D#4");

    const CProgramRun bad = RunChordProgram({"name", "x32010", "x3201"});
    EXPECT_EQ(bad.nStatus, 2);
    EXPECT_NE(bad.strErr.find("x3201"), std::string::npos) << bad.strErr;
}

TEST(VelantroChordName, CommonShapesAreNamedFirst)
{
    const CNameCase cases[] = {
        {{"x32010"}, {"C"}},
        {{"022000"}, {"Em"}},
        {{"x02010"}, {"Am7"}},
        {{"032010"}, {"C/E"}},
        {{"2x0232"}, {"D/F#"}},
        {{"xx0232"}, {"D"}},
        // the other spellings of the same frets
        {{"x,3,2,0,1,0"}, {"C"}},
        {{"-1,3,2,0,1,0"}, {"C"}},
        // frets of 10 and above in the comma form
        {{"8,10,10,9,8,8"}, {"C"}},
        // read as the book reads a barre at its position
        {{"x13331", "--position", "3"}, {"C"}},
        // symmetric chords: every root that sounds
        {{"xx1212"}, {"Ebdim7", "Cdim7", "F#dim7", "Adim7"}},
        {{"x3211x"}, {"Caug", "Eaug", "Abaug"}},
    };
    for (const CNameCase& nameCase : cases)
    {
        std::vector<std::string> args{"name"};
        args.insert(args.end(), nameCase.args.begin(), nameCase.args.end());
        const CProgramRun run = RunChordProgram(args);
        SCOPED_TRACE(nameCase.args.front());
        EXPECT_EQ(run.nStatus, 0) << run.strErr;
        EXPECT_EQ(run.strErr, "");
        const std::vector<std::string> names = Lines(run.strOut);
        ASSERT_GE(names.size(), nameCase.first.size()) << run.strOut;
        EXPECT_EQ(std::vector<std::string>(names.begin(), names.begin() + static_cast<std::ptrdiff_t>(nameCase.first.size())),
                  nameCase.first);
    }
}

TEST(VelantroChordName, SharedNotesListEveryNameRootPositionFirst)
{
    const CProgramRun run = RunChordProgram({"name", "x02010"});
    EXPECT_EQ(run.nStatus, 0) << run.strErr;
    const std::vector<std::string> names = Lines(run.strOut);
    EXPECT_NE(std::find(names.begin(), names.end(), "C6/A"), names.end()) << run.strOut;
}

TEST(VelantroChordName, NoNameOrBadFretsFailWithOneLine)
{
    // A single note, silence and a cluster have no name: status 1.
    for (const char* pszFrets : {"xxxxx0", "xxxxxx", "x12300"})
    {
        const CProgramRun run = RunChordProgram({"name", pszFrets});
        ExpectOneLineError(run, std::string("no chord name for ") + pszFrets);
        EXPECT_EQ(run.nStatus, 1) << pszFrets;
        EXPECT_EQ(run.strOut, "");
    }
    // Frets that are not a fingering name what is wrong, with another status.
    const std::pair<std::vector<std::string>, std::string> bad[] = {
        {{"x3201"}, "\"x3201\" has 5 frets"},
        {{"x32a10"}, "\"a\" on string 3"},
        {{"x32010", "--position", "-2"}, "position is -2"},
        {{"x32010", "--position", "three"}, "--position"},
        {{}, "FRETS"},
    };
    for (const auto& [args, strNamed] : bad)
    {
        std::vector<std::string> command{"name"};
        command.insert(command.end(), args.begin(), args.end());
        const CProgramRun run = RunChordProgram(command);
        ExpectOneLineError(run, strNamed);
        EXPECT_NE(run.nStatus, 1) << strNamed;
        EXPECT_EQ(run.strOut, "");
    }
}

TEST(VelantroChordName, JsonHoldsTheNotesAndTheNames)
{
    const CProgramRun run = RunChordProgram({"name", "xx0232", "--json"});
    ASSERT_EQ(run.nStatus, 0) << run.strErr;
    const nlohmann::json json = nlohmann::json::parse(run.strOut);
    EXPECT_EQ(json["frets"], nlohmann::json::parse("[-1, -1, 0, 2, 3, 2]"));
    EXPECT_EQ(json["names"].front(), "D");
    std::vector<std::string> notes;
    for (const nlohmann::json& note : json["notes"])
        notes.push_back(note["note"]);
    EXPECT_EQ(notes, (std::vector<std::string>{"D4", "A4", "D5", "F#5"}));

    const CProgramRun none = RunChordProgram({"name", "xxxxx0", "--json"});
    EXPECT_EQ(none.nStatus, 1);
    EXPECT_EQ(nlohmann::json::parse(none.strOut)["names"], nlohmann::json::array());
}

class VelantroChordJson : public testing::Test
{
protected:
    void SetUp() override { m_dir.Write("velantro.txt", kTestBook); }

    // The command's standard output parsed as JSON, on the test book.
    nlohmann::json RunJson(std::vector<std::string> args) const
    {
        args.insert(args.begin(), {"--library", m_dir.File("velantro.txt")});
        const CProgramRun run = RunChordProgram(args);
        EXPECT_EQ(run.nStatus, 0) << run.strErr;
        EXPECT_EQ(run.strErr, "");
        return nlohmann::json::parse(run.strOut, nullptr, false);
    }

    CScratchDir m_dir;
};

TEST_F(VelantroChordJson, ShowGivesTheEntryWithNamedNotes)
{
    const nlohmann::json chord = RunJson({"show", "C (3fr)", "--json"});
    ASSERT_TRUE(chord.is_object()) << chord;
    EXPECT_EQ(chord["name"], "C (3fr)");
    EXPECT_EQ(chord["root"], "C");
    EXPECT_EQ(chord["label"], "3fr");
    EXPECT_EQ(chord["position"], 3);
    EXPECT_EQ(chord["frets"], nlohmann::json::parse("[-1, 1, 3, 3, 3, 1]"));
    std::vector<std::string> notes;
    for (const nlohmann::json& note : chord["notes"])
        notes.push_back(note["note"]);
    EXPECT_EQ(notes, (std::vector<std::string>{"C4", "G4", "C5", "E5", "G5"}));
    EXPECT_EQ(chord["notes"][0]["string"], 5);
    EXPECT_EQ(chord["notes"][0]["fret"], 1);
    EXPECT_DOUBLE_EQ(chord["notes"][0]["frequency"].get<double>(), 261.63);

    // A name as guitarists type it, and every voicing with --all.
    EXPECT_EQ(RunJson({"show", "Db", "--json"})["name"], "C#");
    const nlohmann::json all = RunJson({"show", "C", "--all", "--json"});
    ASSERT_TRUE(all.is_array());
    std::vector<std::string> names;
    for (const nlohmann::json& entry : all)
        names.push_back(entry["name"]);
    EXPECT_EQ(names, (std::vector<std::string>{"C", "C (3fr)", "C (8fr)"}));
}

// A slash chord the book lacks is composed, and show says so; the book's own say nothing.
TEST_F(VelantroChordJson, ShowSaysASlashChordWasComposed)
{
    const nlohmann::json chord = RunJson({"show", "C/F", "--json"});
    EXPECT_EQ(chord["name"], "C/F");
    EXPECT_EQ(chord["frets"], nlohmann::json::parse("[1, 3, 2, 0, 1, 0]"));
    EXPECT_EQ(chord["notes"][0]["note"], "F3");
    EXPECT_EQ(chord["composed"], true);
    for (const nlohmann::json& entry : RunJson({"show", "C/F", "--all", "--json"}))
        EXPECT_EQ(entry["composed"], true) << entry;
    EXPECT_FALSE(RunJson({"show", "C", "--json"}).contains("composed"));

    const CProgramRun text = RunChordProgram({"--library", m_dir.File("velantro.txt"), "show", "C/F"});
    EXPECT_EQ(text.nStatus, 0) << text.strErr;
    EXPECT_NE(text.strOut.find("\ncomposed: "), std::string::npos) << text.strOut;
    const CProgramRun book = RunChordProgram({"--library", m_dir.File("velantro.txt"), "show", "C"});
    EXPECT_EQ(book.strOut.find("composed"), std::string::npos) << book.strOut;

    const CProgramRun none = RunChordProgram({"--library", m_dir.File("velantro.txt"), "show", "Cm7b5/F#"});
    EXPECT_EQ(none.nStatus, 1);
    EXPECT_NE(none.strErr.find("cannot be composed"), std::string::npos) << none.strErr;
}

TEST_F(VelantroChordJson, ListGivesARootsEntriesOrTheWholeBook)
{
    const nlohmann::json sharp = RunJson({"list", "Db", "--json"});
    ASSERT_TRUE(sharp.is_array());
    ASSERT_EQ(sharp.size(), 2u);
    EXPECT_EQ(sharp[0]["name"], "C#");
    EXPECT_EQ(sharp[1]["name"], "C#m7 (4fr)");
    EXPECT_EQ(sharp[1], RunJson({"show", "C#m7 (4fr)", "--json"}));

    const nlohmann::json book = RunJson({"list", "--json"});
    ASSERT_TRUE(book.is_array());
    EXPECT_EQ(book.size(), 15u); // every line of the test book, in file order
    EXPECT_EQ(book.front()["name"], "C");
    EXPECT_EQ(book.back()["name"], "E");
    EXPECT_EQ(book.back()["frets"], nlohmann::json::parse("[0, 2, 2, 1, 0, 0]"));
    EXPECT_EQ(book.back()["notes"].size(), 6u);
}

} // namespace
