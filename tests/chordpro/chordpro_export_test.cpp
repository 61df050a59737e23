// SPDX-License-Identifier: MIT
#include "chordpro_export.h"
#include "chordpro_import.h"

#include "chord.h"
#include "chord_library.h"
#include "message_recorder.h"
#include "core/text_converter.h"
#include "instrument.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <unistd.h>

namespace
{

// A small book in a file of its own.
class ChordProExport : public testing::Test
{
protected:
    void SetUp() override
    {
        m_path = std::filesystem::path(testing::TempDir()) /
                 ("chordpro_export_" + std::to_string(getpid()) + "_" + std::string(testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::ofstream(m_path) << "C;C;0;-1,3,2,0,1,0\n"
                                 "C;C (3fr);3;-1,1,3,3,3,1\n"
                                 "C;Cm;0;-1,3,1,0,1,3\n"
                                 "D;D/F#;0;2,-1,0,2,3,2\n"
                                 "D;D (10fr);10;-1,-1,1,3,4,3\n";
        m_pLibrary = std::make_unique<CChordLibrary>(m_path.wstring());
        ASSERT_TRUE(m_messages.Texts().empty());
    }
    void TearDown() override { std::filesystem::remove(m_path); }

    std::vector<std::wstring> Export(const std::vector<std::wstring>& names, EChordProVoicings voicings)
    {
        std::vector<SChordProChord> chords;
        std::wstring strError;
        EXPECT_TRUE(ExportChordPro(*m_pLibrary, names, voicings, chords, strError)) << WideToUtf8(strError);
        std::vector<std::wstring> lines;
        for (const SChordProChord& chord : chords)
            lines.push_back(FormatChordProDefine(chord));
        return lines;
    }

    CMessageRecorder m_messages;
    std::filesystem::path m_path;
    std::unique_ptr<CChordLibrary> m_pLibrary;
};

TEST_F(ChordProExport, FirstVoicingOfEachNameWithoutItsLabel)
{
    EXPECT_EQ(Export({}, EChordProVoicings::First),
              (std::vector<std::wstring>{L"{define: C base-fret 1 frets x 3 2 0 1 0}",
                                         L"{define: Cm base-fret 1 frets x 3 1 0 1 3}",
                                         L"{define: D/F# base-fret 1 frets 2 x 0 2 3 2}",
                                         L"{define: D(10fr) base-fret 9 frets x x 2 4 5 4}"}));
}

TEST_F(ChordProExport, AllVoicingsUnderNamesOfTheirOwn)
{
    EXPECT_EQ(Export({}, EChordProVoicings::All),
              (std::vector<std::wstring>{L"{define: C base-fret 1 frets x 3 2 0 1 0}",
                                         L"{define: C(3fr) base-fret 3 frets x 1 3 3 3 1}",
                                         L"{define: Cm base-fret 1 frets x 3 1 0 1 3}",
                                         L"{define: D/F# base-fret 1 frets 2 x 0 2 3 2}",
                                         L"{define: D(10fr) base-fret 9 frets x x 2 4 5 4}"}));
}

TEST_F(ChordProExport, NamesGivenWithOrWithoutLabel)
{
    EXPECT_EQ(Export({L"D", L"C"}, EChordProVoicings::All),
              (std::vector<std::wstring>{L"{define: D(10fr) base-fret 9 frets x x 2 4 5 4}",
                                         L"{define: C base-fret 1 frets x 3 2 0 1 0}",
                                         L"{define: C(3fr) base-fret 3 frets x 1 3 3 3 1}"}));
    EXPECT_EQ(Export({L"C (3fr)"}, EChordProVoicings::First),
              (std::vector<std::wstring>{L"{define: C base-fret 3 frets x 1 3 3 3 1}"}));
    // A name given twice is written once.
    EXPECT_EQ(Export({L"Cm", L"Cm"}, EChordProVoicings::All).size(), 1u);
}

TEST_F(ChordProExport, UnknownNameIsAnError)
{
    std::vector<SChordProChord> chords;
    std::wstring strError;
    EXPECT_FALSE(ExportChordPro(*m_pLibrary, {L"C", L"Hm"}, EChordProVoicings::First, chords, strError));
    EXPECT_EQ(strError, L"no chord named Hm in the chord book");
}

// Fingers when asked for, read back as they were written.
TEST_F(ChordProExport, FingersWhenAskedForComeBack)
{
    std::vector<SChordProChord> chords;
    std::wstring strError;
    ASSERT_TRUE(ExportChordPro(*m_pLibrary, {L"C"}, EChordProVoicings::All, chords, strError, true));
    ASSERT_EQ(chords.size(), 2u);
    EXPECT_EQ(FormatChordProDefine(chords[0]), L"{define: C base-fret 1 frets x 3 2 0 1 0 fingers 0 3 2 0 1 0}");
    EXPECT_EQ(FormatChordProDefine(chords[1]),
              L"{define: C(3fr) base-fret 3 frets x 1 3 3 3 1 fingers 0 1 3 3 3 1}");
    for (const SChordProChord& written : chords)
    {
        SChordProChord back;
        std::wstring strWhy;
        ASSERT_EQ(ParseChordProLine(FormatChordProDefine(written), back, strWhy), EChordProLine::Chord);
        EXPECT_EQ(back.m_fingers, written.m_fingers);
    }
}

TEST(ChordProExportText, OneDefineLinePerChordInUtf8)
{
    SChordProChord chord;
    chord.m_strName = L"C\u00f8";
    chord.m_frets = {-1, 3, 2, 0, 1, 0};
    EXPECT_EQ(ChordProText({chord, chord}), "{define: C\xc3\xb8 base-fret 1 frets x 3 2 0 1 0}\n"
                                            "{define: C\xc3\xb8 base-fret 1 frets x 3 2 0 1 0}\n");
}

// A chord of another instrument's book, or one above a capo, as a reader who knows
// neither draws it: a fret a string, real frets from the nut.
struct SInstrumentCase
{
    const char* pszCase;
    const wchar_t* pszInstrument;
    int nCapo;
    const wchar_t* pszLine; // the book line
    int nStrings;
    const wchar_t* pszDefine;
};

class ChordProExportInstrument : public testing::TestWithParam<SInstrumentCase>
{
};

TEST_P(ChordProExportInstrument, WritesWhatTheHandPlays)
{
    const SInstrumentCase& instrumentCase = GetParam();
    std::wstring strError;
    const std::optional<theory::SInstrument> instrument =
        theory::FindInstrument(instrumentCase.pszInstrument, {}, strError);
    ASSERT_TRUE(instrument) << WideToUtf8(strError);
    const CChord chord(instrumentCase.pszLine, instrumentCase.nStrings);
    const SChordProChord written =
        ChordProChordOf(chord, EChordProVoicings::First, 1, theory::WithCapo(*instrument, instrumentCase.nCapo));
    EXPECT_EQ(FormatChordProDefine(written), instrumentCase.pszDefine);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ChordProExportInstrument,
    testing::Values(
        SInstrumentCase{"UkuleleC", L"ukulele", 0, L"C;C;0;0,0,0,3", 4, L"{define-ukulele: C base-fret 1 frets 0 0 0 3}"},
        SInstrumentCase{"MandolinUpTheNeck", L"mandolin", 0, L"G;G (5fr);5;-1,1,3,2", 4,
                        L"{define-mandolin: G base-fret 5 frets x 1 3 2}"},
        // The book's C above a capo at 2 is its Bb shape: a barre at the third fret.
        SInstrumentCase{"CapoBarre", L"guitar", 2, L"C;C;1;-1,1,3,3,3,1", 6, L"{define: C base-fret 3 frets x 1 3 3 3 1}"},
        // An open shape above the capo: the strings it lets ring at its fret, the top row.
        SInstrumentCase{"CapoOpenShape", L"guitar", 2, L"D;D;0;-1,3,2,0,1,0", 6,
                        L"{define: D base-fret 2 frets x 4 3 1 2 1}"},
        SInstrumentCase{"UkuleleCapo", L"ukulele", 3, L"D#;D#;0;0,0,0,3", 4,
                        L"{define-ukulele: D# base-fret 3 frets 1 1 1 4}"}),
    [](const testing::TestParamInfo<SInstrumentCase>& info) { return std::string(info.param.pszCase); });

TEST(ChordProExportOfInstrument, FingersForEveryStringAndTheImportPassesItOver)
{
    std::wstring strError;
    const theory::SInstrument ukulele = *theory::FindInstrument(L"ukulele", {}, strError);
    const CChord chord(L"G;G;0;0,2,3,2", 4);
    EXPECT_EQ(ChordProFingersOf(chord), (std::vector<std::int32_t>{0, 1, 3, 2}));

    SChordProChord written = ChordProChordOf(chord, EChordProVoicings::First, 1, ukulele);
    written.m_fingers = ChordProFingersOf(chord);
    SChordProChord back;
    std::wstring strWhy;
    EXPECT_EQ(ParseChordProLine(FormatChordProDefine(written), back, strWhy), EChordProLine::OtherInstrument);
    EXPECT_EQ(strWhy, L"ukulele");
}

TEST(ChordProExportOfInstrument, CapoAndTuningSaidInComments)
{
    std::wstring strError;
    SChordProChord chord;
    chord.m_strName = L"D";
    chord.m_frets = {-1, -1, 0, 2, 3, 2};
    const std::string strDefine = "{define: D base-fret 1 frets x x 0 2 3 2}\n";
    EXPECT_EQ(ChordProText({chord}, *theory::FindInstrument(L"guitar", L"standard", strError)), strDefine);
    EXPECT_EQ(ChordProText({chord}, *theory::FindInstrument(L"guitar", L"drop-d", strError)),
              "# tuning D2 A2 D3 G3 B3 E4: the frets are for these strings, a reader draws them for the tuning it "
              "is set to\n" + strDefine);
    EXPECT_EQ(ChordProText({chord}, theory::WithCapo(*theory::FindInstrument(L"guitar", L"standard", strError), 2)),
              "# capo 2: the frets count from the nut, a string the capo lets ring at fret 2\n" + strDefine);
}

// A book of a player's own: names of their own making, one name for several voicings,
// position 1 beside position 0, chords high up the neck. Every voicing comes back.
TEST(ChordProRoundTrip, EveryVoicingOfABookOfYourOwnComesBack)
{
    const std::vector<std::wstring> book = {
        L"C;C;0;-1,3,2,0,1,0",
        L"C;C;0;-1,3,5,5,5,3",
        L"C;C (barre);3;-1,1,3,3,3,1",
        L"C;C (3fr);3;-1,1,3,3,3,1",
        L"C;C(2);0;-1,3,2,0,1,0",
        L"C;C;1;-1,3,2,0,1,0",
        L"C;C (3fr);0;-1,3,2,0,1,0",
        L"C;Cm7 \"jazz\" \\ 2;0;-1,3,1,3,4,-1",
        L"D;D (1fr);1;-1,-1,0,2,3,2",
        L"A;A7 (2);2;-1,1,3,1,3,1",
        L"A;A7 (2);2;-1,1,3,1,3,1",
        L"A;A7 (12fr);12;-1,1,3,1,3,1",
        L"A;A7 (16fr);16;-1,1,3,1,3,1",
        L"E;E\u00f8;0;0,1,2,0,3,-1",
    };
    const std::filesystem::path path = std::filesystem::path(testing::TempDir()) /
                                       ("own_book_" + std::to_string(getpid()) + ".txt");
    {
        std::ofstream file(path, std::ios::binary);
        for (const std::wstring& strLine : book)
            file << WideToUtf8(strLine) << '\n';
    }
    const auto pLibrary = std::make_unique<CChordLibrary>();
    const CChordBookLoad load = pLibrary->Load(path);
    std::filesystem::remove(path);
    ASSERT_EQ(load.nRefused, 0);

    std::vector<SChordProChord> chords;
    std::wstring strError;
    ASSERT_TRUE(ExportChordPro(*pLibrary, {}, EChordProVoicings::All, chords, strError)) << WideToUtf8(strError);
    CChordProImport import;
    import.Read(ChordProText(chords), L"own.cho");
    EXPECT_EQ(import.GetErrors(), std::vector<std::wstring>());
    EXPECT_EQ(import.GetLines(), book) << ChordProText(chords);
}

} // namespace
