// SPDX-License-Identifier: MIT
// The whole shipped book exported to ChordPro and imported again loads to the same
// chords, name for name and fret for fret.
#include "chordpro_export.h"
#include "chordpro_import.h"

#include "chord.h"
#include "chord_library.h"
#include "message_recorder.h"
#include "core/text_converter.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <unistd.h>

namespace
{

TEST(ChordProBook, WholeBookRoundTrip)
{
    CMessageRecorder messages;
    const auto book = std::make_unique<CChordLibrary>(MultiByteToWide(VELANTRO_CHORD_BOOK));
    ASSERT_TRUE(messages.Texts().empty());

    std::vector<SChordProChord> chords;
    std::wstring strError;
    ASSERT_TRUE(ExportChordPro(*book, {}, EChordProVoicings::All, chords, strError)) << WideToUtf8(strError);
    CChordProImport import;
    import.Read(ChordProText(chords), L"book.cho");
    EXPECT_EQ(import.GetErrors(), std::vector<std::wstring>());

    const std::filesystem::path path = std::filesystem::path(testing::TempDir()) / ("chordpro_book_round_trip_" + std::to_string(getpid()) + ".txt");
    ASSERT_TRUE(import.WriteBook(path.wstring(), strError)) << WideToUtf8(strError);
    const auto imported = std::make_unique<CChordLibrary>(path.wstring());
    std::filesystem::remove(path);
    EXPECT_TRUE(messages.Texts().empty());

    int nChords = 0;
    ASSERT_EQ(imported->GetRootCount(), book->GetRootCount());
    for (int r = 0; r < book->GetRootCount(); ++r)
    {
        const std::wstring strRoot = book->GetRootName(r);
        ASSERT_EQ(imported->GetRootName(r), strRoot);
        ASSERT_EQ(imported->GetChordCount(strRoot), book->GetChordCount(strRoot)) << WideToUtf8(strRoot);
        for (int i = 0; i < book->GetChordCount(strRoot); ++i)
        {
            const CChord& original = *book->GetChord(strRoot, i);
            const CChord& copy = *imported->GetChord(strRoot, i);
            EXPECT_EQ(copy.GetName(), original.GetName());
            EXPECT_EQ(copy.GetLabel(), original.GetLabel());
            EXPECT_EQ(copy.GetPosition(), original.GetPosition()) << WideToUtf8(original.GetName());
            for (int nSlot = 0; nSlot < CChord::kStringCount; ++nSlot)
                EXPECT_EQ(copy.GetFret(nSlot) < 0 ? -1 : copy.GetFret(nSlot),
                          original.GetFret(nSlot) < 0 ? -1 : original.GetFret(nSlot))
                    << WideToUtf8(original.GetName()) << " slot " << nSlot;
            ++nChords;
        }
    }
    RecordProperty("chords", nChords);
    std::cout << nChords << " chords under " << book->GetRootCount() << " roots came back unchanged\n";
}

} // namespace
