// SPDX-License-Identifier: MIT
#include "chord_json.h"

#include "chord.h"
#include "chord_library.h"
#include "message_recorder.h"
#include "core/text_converter.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{

std::vector<std::string> NoteNames(const nlohmann::json& json)
{
    std::vector<std::string> names;
    for (const nlohmann::json& note : json["notes"])
        names.push_back(note["note"]);
    return names;
}

// NamesToJson of a shape at the nut.
nlohmann::json NamedShape(const wchar_t* pszFrets)
{
    SFingering fingering;
    std::wstring strError;
    EXPECT_TRUE(ParseFingering(pszFrets, 0, fingering, strError)) << strError;
    const CChordNamer namer;
    return NamesToJson(namer, fingering, namer.Name(fingering));
}

TEST(ChordJson, DescribesAnEntryWithItsSoundingNotes)
{
    const CChord chord(L"C;C (3fr);3;-1,1,3,3,3,1");
    const nlohmann::json json = ChordToJson(chord);
    EXPECT_EQ(json["name"], "C (3fr)");
    EXPECT_EQ(json["root"], "C");
    EXPECT_EQ(json["label"], "3fr");
    EXPECT_EQ(json["position"], 3);
    EXPECT_EQ(json["frets"], nlohmann::json::parse("[-1, 1, 3, 3, 3, 1]"));
    const nlohmann::json& notes = json["notes"];
    ASSERT_EQ(notes.size(), 5u);
    EXPECT_EQ(notes[0]["string"], 5);
    EXPECT_EQ(notes[0]["fret"], 1);
    EXPECT_EQ(notes[0]["note"], "C4");
    EXPECT_DOUBLE_EQ(notes[0]["frequency"].get<double>(), 261.63);
    EXPECT_EQ(NoteNames(json), (std::vector<std::string>{"C4", "G4", "C5", "E5", "G5"}));
}

// Fingers follow the frets' order; a barre's fret is counted as the frets count it and its
// strings as the notes number them.
TEST(ChordJson, GivesFingersAndBarres)
{
    const nlohmann::json f = ChordToJson(CChord(L"F;F;0;1,3,3,2,1,1"));
    EXPECT_EQ(f["fingers"], nlohmann::json::parse("[1, 3, 4, 2, 1, 1]"));
    EXPECT_EQ(f["barres"], nlohmann::json::parse(R"([{"fret": 1, "first": 6, "last": 1, "finger": 1}])"));

    const nlohmann::json c = ChordToJson(CChord(L"C;C (3fr);3;-1,1,3,3,3,1"));
    EXPECT_EQ(c["fingers"], nlohmann::json::parse("[0, 1, 3, 3, 3, 1]"));
    EXPECT_EQ(c["barres"], nlohmann::json::parse(R"([{"fret": 1, "first": 5, "last": 1, "finger": 1},
                                                      {"fret": 3, "first": 4, "last": 2, "finger": 3}])"));

    const nlohmann::json open = NamedShape(L"x32010");
    EXPECT_EQ(open["fingers"], nlohmann::json::parse("[0, 3, 2, 0, 1, 0]"));
    EXPECT_EQ(open["barres"], nlohmann::json::array());

    // Five stopped strings on five frets: no hand holds them.
    const nlohmann::json none = NamedShape(L"x12345");
    EXPECT_TRUE(none["fingers"].is_null());
    EXPECT_EQ(none["barres"], nlohmann::json::array());
}

// Every negative fret is a muted string, written -1 for other tools.
TEST(ChordJson, MutedStringsAreMinusOneAndSoundNothing)
{
    const CChord chord(L"D;D;0;-7,-1,0,2,3,2");
    const nlohmann::json json = ChordToJson(chord);
    EXPECT_EQ(json["frets"], nlohmann::json::parse("[-1, -1, 0, 2, 3, 2]"));
    EXPECT_EQ(json["notes"].size(), 4u);
    EXPECT_EQ(json["notes"][0]["note"], "D4");
}

TEST(ChordJson, ListsTheBookOrOneRootInOrder)
{
    CMessageRecorder messages;
    const auto library = std::make_unique<CChordLibrary>(MultiByteToWide(VELANTRO_CHORD_BOOK));
    ASSERT_TRUE(messages.Texts().empty());
    const nlohmann::json all = LibraryToJson(*library);
    int nChords = 0;
    for (int r = 0; r < library->GetRootCount(); ++r)
        nChords += library->GetChordCount(library->GetRootName(r));
    ASSERT_EQ(all.size(), static_cast<std::size_t>(nChords));
    EXPECT_EQ(all[0], ChordToJson(*library->GetChord(library->GetRootName(0), 0)));
    const nlohmann::json d = LibraryToJson(*library, L"D");
    ASSERT_EQ(d.size(), static_cast<std::size_t>(library->GetChordCount(L"D")));
    for (const nlohmann::json& chord : d)
        EXPECT_EQ(chord["root"], "D");
    EXPECT_TRUE(LibraryToJson(*library, L"H").empty());
}

// Notes are spelled for the chord: E major's third is G#, Db major's third and fifth F
// and Ab, and the book's own root spelling stays.
TEST(ChordJson, SpellsTheNotesForTheChord)
{
    EXPECT_EQ(NoteNames(ChordToJson(CChord(L"E;E;0;0,2,2,1,0,0"))),
              (std::vector<std::string>{"E3", "B3", "E4", "G#4", "B4", "E5"}));
    EXPECT_EQ(NoteNames(ChordToJson(CChord(L"Db;Db (4fr);4;-1,1,3,3,3,1"))),
              (std::vector<std::string>{"Db4", "Ab4", "Db5", "F5", "Ab5"}));
    EXPECT_EQ(NoteNames(ChordToJson(CChord(L"C#;C# (4fr);4;-1,1,3,3,3,1"))),
              (std::vector<std::string>{"C#4", "G#4", "C#5", "E#5", "G#5"}));
    const nlohmann::json json = NamedShape(L"4x2100");
    EXPECT_EQ(json["names"][0], "E/G#");
    EXPECT_EQ(NoteNames(json), (std::vector<std::string>{"G#3", "E4", "G#4", "B4", "E5"}));
}

TEST(ChordJson, NamesAFingering)
{
    const nlohmann::json json = NamedShape(L"2x0232");
    EXPECT_EQ(json["names"][0], "D/F#");
    EXPECT_EQ(json["notes"][0]["note"], "F#3");
    // Round trip through text, as another tool reads it.
    EXPECT_EQ(nlohmann::json::parse(json.dump()), json);
}

} // namespace
