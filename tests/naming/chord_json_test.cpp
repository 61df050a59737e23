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
    std::vector<std::string> names;
    for (const nlohmann::json& note : notes)
        names.push_back(note["note"]);
    EXPECT_EQ(names, (std::vector<std::string>{"C4", "G4", "C5", "E5", "G5"}));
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

TEST(ChordJson, NamesAFingering)
{
    SFingering fingering;
    std::wstring strError;
    ASSERT_TRUE(ParseFingering(L"2x0232", 0, fingering, strError));
    const CChordNamer namer;
    const nlohmann::json json = NamesToJson(fingering, namer.Name(fingering));
    EXPECT_EQ(json["names"][0], "D/F#");
    EXPECT_EQ(json["notes"][0]["note"], "F#3");
    // Round trip through text, as another tool reads it.
    EXPECT_EQ(nlohmann::json::parse(json.dump()), json);
}

} // namespace
