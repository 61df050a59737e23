// SPDX-License-Identifier: MIT
#include "chordpro_import.h"

#include "chord.h"
#include "chord_book_text.h"
#include "chord_library.h"
#include "message_recorder.h"
#include "core/text_converter.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <unistd.h>
#include <sstream>

namespace
{

std::vector<std::wstring> Lines(const std::string& strText)
{
    CChordProImport import;
    import.Read(strText, L"song.cho");
    EXPECT_EQ(import.GetErrors(), std::vector<std::wstring>()) << strText;
    return import.GetLines();
}

struct SDirectiveCase
{
    const char* m_pName;
    const char* m_pLine;
    const wchar_t* m_pBookLine;
};

class ChordProDirective : public testing::TestWithParam<SDirectiveCase>
{
};

TEST_P(ChordProDirective, BecomesABookLine)
{
    EXPECT_EQ(Lines(GetParam().m_pLine), std::vector<std::wstring>{GetParam().m_pBookLine});
}

INSTANTIATE_TEST_SUITE_P(
    Spellings, ChordProDirective,
    testing::Values(SDirectiveCase{"DefineWithColon", "{define: C base-fret 1 frets x 3 2 0 1 0}", L"C;C;0;-1,3,2,0,1,0"},
                    SDirectiveCase{"DefineWithoutColon", "{define C base-fret 1 frets x 3 2 0 1 0}", L"C;C;0;-1,3,2,0,1,0"},
                    SDirectiveCase{"ChordWithColon", "{chord: Am base-fret 1 frets x 0 2 2 1 0}", L"A;Am;0;-1,0,2,2,1,0"},
                    SDirectiveCase{"ChordWithoutColon", "{chord Am base-fret 1 frets x 0 2 2 1 0}", L"A;Am;0;-1,0,2,2,1,0"},
                    SDirectiveCase{"UpperCaseDirective", "{DEFINE: Am base-fret 1 frets x 0 2 2 1 0}", L"A;Am;0;-1,0,2,2,1,0"},
                    // chordii's own table puts a colon after the name.
                    SDirectiveCase{"ChordiiNameWithColonAndTabs", "{define Ab:\t\tbase-fret  4\tfrets   1   3   3   2   1   1}\t",
                                   L"Ab;Ab (4fr);4;1,3,3,2,1,1"},
                    SDirectiveCase{"SpacesEverywhere", "  { define : F#m7 base-fret 2 frets 1 3 1 1 1 1 }  ", L"F#;F#m7 (2fr);2;1,3,1,1,1,1"},
                    SDirectiveCase{"WithoutBaseFret", "{define: Db7 frets x 4 3 4 2 x}", L"Db;Db7;0;-1,4,3,4,2,-1"},
                    SDirectiveCase{"DashMutesAndFingersAreIgnored", "{define: D/F# base-fret 1 frets 2 - 0 2 3 2 fingers 1 0 0 2 4 3}",
                                   L"D;D/F#;0;2,-1,0,2,3,2"},
                    SDirectiveCase{"CarriageReturnAtTheEnd", "{define: E base-fret 1 frets 0 2 2 1 0 0}\r", L"E;E;0;0,2,2,1,0,0"},
                    // Our own export's name for a voicing that is not the name's first.
                    SDirectiveCase{"OwnExportsLabelledName", "{define: C(3fr) base-fret 3 frets x 1 3 3 3 1}", L"C;C (3fr);3;-1,1,3,3,3,1"},
                    SDirectiveCase{"MinusOneMutes", "{define: Gm base-fret 1 frets -1 -1 0 3 3 3}", L"G;Gm;0;-1,-1,0,3,3,3"},
                    SDirectiveCase{"ForTheGuitar", "{define-guitar: C base-fret 1 frets x 3 2 0 1 0}", L"C;C;0;-1,3,2,0,1,0"},
                    SDirectiveCase{"ForAllButTheUkulele", "{define-!ukulele: C base-fret 1 frets x 3 2 0 1 0}", L"C;C;0;-1,3,2,0,1,0"},
                    SDirectiveCase{"QuotedName", "{define: \"Am7\" base-fret 1 frets x 0 2 0 1 0}", L"A;Am7;0;-1,0,2,0,1,0"},
                    SDirectiveCase{"QuotedNameWithABlank", "{define: 'C (add9)' base-fret 1 frets x 3 2 0 3 0}", L"C;Cadd9;0;-1,3,2,0,3,0"},
                    // Extensions in parentheses, as chordii's table names them.
                    SDirectiveCase{"AddedNinth", "{define: C(add9) base-fret 1 frets x 3 2 0 3 0}", L"C;Cadd9;0;-1,3,2,0,3,0"},
                    SDirectiveCase{"FlatNinth", "{define: G7(b9) base-fret 1 frets x x 0 1 0 1}", L"G;G7b9;0;-1,-1,0,1,0,1"},
                    SDirectiveCase{"MinorMajorSeventh", "{define: Am(maj7) base-fret 1 frets x 0 2 1 1 0}", L"A;Ammaj7;0;-1,0,2,1,1,0"},
                    SDirectiveCase{"SharpAfterTheNumber", "{define: A7(9+) base-fret 1 frets x 2 2 2 2 3}", L"A;A7#9;0;-1,2,2,2,2,3"},
                    SDirectiveCase{"SharpBeforeTheNumber", "{define: Fmaj7(+5) base-fret 1 frets x x 3 2 2 0}", L"F;Fmaj7#5;0;-1,-1,3,2,2,0"},
                    SDirectiveCase{"FlatAfterTheNumber", "{define: Dm6(5b) base-fret 1 frets x x 0 1 0 1}", L"D;Dm6b5;0;-1,-1,0,1,0,1"},
                    SDirectiveCase{"NumberAfterANumber", "{define: G9(11) base-fret 3 frets 1 3 1 3 1 3}", L"G;G9add11 (3fr);3;1,3,1,3,1,3"},
                    // Our own export's names for a further voicing, position 1, a name of the
                    // book's own, and a voicing written from base-fret 9.
                    SDirectiveCase{"OwnExportsOrdinal", "{define: C5(3fr)(v2) base-fret 3 frets x 1 3 x x x}", L"C;C5 (3fr);3;-1,1,3,-1,-1,-1"},
                    SDirectiveCase{"OwnExportsOrdinalAtTheNut", "{define: C(v2) base-fret 1 frets x 3 5 5 5 3}", L"C;C;0;-1,3,5,5,5,3"},
                    SDirectiveCase{"OwnExportsForm", "{define: C7(3fr)(3-string) base-fret 3 frets x 1 x 1 3 x}",
                                   L"C;C7 (3fr), 3-string;3;-1,1,-1,1,3,-1"},
                    SDirectiveCase{"OwnExportsFormAtTheNut", "{define: G(4-finger) base-fret 1 frets 3 2 0 0 3 3}",
                                   L"G;G, 4-finger;0;3,2,0,0,3,3"},
                    SDirectiveCase{"OwnExportsPositionOne", "{define: F(1fr) base-fret 1 frets 1 3 3 2 1 1}", L"F;F (1fr);1;1,3,3,2,1,1"},
                    SDirectiveCase{"OwnExportsDisplayName", "{define: C(3fr) base-fret 3 frets x 1 3 3 3 1 display \"C (barre)\"}",
                                   L"C;C (barre);3;-1,1,3,3,3,1"},
                    SDirectiveCase{"OwnExportsHighChord", "{define: D(10fr) base-fret 9 frets x x 2 4 5 4}", L"D;D (10fr);10;-1,-1,1,3,4,3"},
                    SDirectiveCase{"LabelAndBaseFretDisagree", "{define: C(3fr) base-fret 5 frets x 1 3 3 3 1}", L"C;C (3fr);3;-1,3,5,5,5,3"},
                    // Frets below the diagram's rows move the chord up the neck.
                    SDirectiveCase{"PlacedUpTheNeck", "{define: D base-fret 1 frets x x 10 12 13 12}", L"D;D (10fr);10;-1,-1,1,3,4,3"},
                    SDirectiveCase{"BaseFretTwentyFour", "{define: E base-fret 24 frets x x x x x 0}", L"E;E (24fr);24;-1,-1,-1,-1,-1,0"}),
    [](const testing::TestParamInfo<SDirectiveCase>& info) { return std::string(info.param.m_pName); });

TEST(ChordProImport, PassesOverOtherLinesAndKeepsFileOrder)
{
    EXPECT_EQ(Lines("{title: Song}\n"
                    "# a comment {define: X base-fret 1 frets 0 0 0 0 0 0}\n"
                    "[C]Words and [G]more\n"
                    "{define: G base-fret 1 frets 3 2 0 0 0 3}\n"
                    "{c: definitely not}\n"
                    "{chordfont: Helvetica}\n"
                    "{define: C base-fret 1 frets x 3 2 0 1 0}\n"
                    "{define: Bb base-fret 1 frets x 1 3 3 3 1}"),
              (std::vector<std::wstring>{L"G;G;0;3,2,0,0,0,3", L"C;C;0;-1,3,2,0,1,0", L"Bb;Bb;0;-1,1,3,3,3,1"}));
}

struct SRefusedCase
{
    const char* m_pName;
    const char* m_pLine;
    const wchar_t* m_pWhy; // a part of the message
};

std::string RefusedCaseName(const testing::TestParamInfo<SRefusedCase>& info)
{
    return info.param.m_pName;
}

class ChordProRefused : public testing::TestWithParam<SRefusedCase>
{
};

TEST_P(ChordProRefused, OneMessageNamingFileAndLineAndReadingGoesOn)
{
    CChordProImport import;
    import.Read(std::string("{title: x}\n") + GetParam().m_pLine + "\n{define: C base-fret 1 frets x 3 2 0 1 0}\n",
                L"song.cho");
    ASSERT_EQ(import.GetErrors().size(), 1u);
    const std::wstring& strError = import.GetErrors()[0];
    EXPECT_EQ(strError.rfind(L"song.cho:2: ", 0), 0u) << WideToUtf8(strError);
    EXPECT_NE(strError.find(GetParam().m_pWhy), std::wstring::npos) << WideToUtf8(strError);
    EXPECT_EQ(import.GetLines(), std::vector<std::wstring>{L"C;C;0;-1,3,2,0,1,0"});
    EXPECT_EQ(import.GetReadCount(), 1);
    EXPECT_EQ(import.GetRefusedCount(), 1);
    EXPECT_EQ(import.GetSummary(), L"1 chord read, 1 refused");
}

INSTANTIATE_TEST_SUITE_P(
    Malformed, ChordProRefused,
    testing::Values(SRefusedCase{"NoClosingBrace", "{define: C base-fret 1 frets x 3 2 0 1 0", L"closing brace"},
                    SRefusedCase{"TextAfterTheClosingBrace", "{define: C base-fret 1 frets x 3 2 0 1 0} more", L"follows the closing brace"},
                    SRefusedCase{"NoName", "{define:}", L"names no chord"},
                    SRefusedCase{"BaseFretNotANumber", "{define: C base-fret one frets x 3 2 0 1 0}", L"base-fret"},
                    SRefusedCase{"BaseFretZero", "{define: C base-fret 0 frets x 3 2 0 1 0}", L"base-fret"},
                    SRefusedCase{"FretNotANumber", "{define: C base-fret 1 frets x 3 2 o 1 0}", L"\"o\""},
                    SRefusedCase{"FretsTwice", "{define: C base-fret 1 frets x 3 2 0 1 0 frets 1 1 1 1 1 1}", L"twice"},
                    SRefusedCase{"UnknownWord", "{define: C base-fret 1 strings x 3 2 0 1 0}", L"\"strings\""},
                    SRefusedCase{"NoFrets", "{define: C}", L"no frets"}),
    RefusedCaseName);

INSTANTIATE_TEST_SUITE_P(
    Unrepresentable, ChordProRefused,
    testing::Values(SRefusedCase{"RootNotANote", "{define: Hm base-fret 1 frets x 3 2 0 1 0}", L"root note"},
                    SRefusedCase{"LowerCaseRoot", "{define: cm base-fret 1 frets x 3 2 0 1 0}", L"root note"},
                    SRefusedCase{"UnpairedParenthesis", "{define: A7(9 base-fret 1 frets x 2 2 2 2 3}", L"parenthesis"},
                    SRefusedCase{"LabelAboveTheFrets", "{define: C(3fr) base-fret 1 frets x 3 2 0 1 0}", L"five rows from fret 3"},
                    SRefusedCase{"SpanBeyondTheRows", "{define: C base-fret 1 frets x 3 2 0 1 8}", L"span more than"},
                    SRefusedCase{"DisplayNameWithoutARoot", "{define: C base-fret 1 frets x 3 2 0 1 0 display \"Xylo\"}", L"root note"},
                    SRefusedCase{"ControlCharacterInTheName", "{define: C\x01 base-fret 1 frets x 3 2 0 1 0}", L"not printable"},
                    SRefusedCase{"BaseFretBeyondTwentyFour", "{define: C base-fret 25 frets x x x x x 2}", L"1 to 24"},
                    SRefusedCase{"SemicolonInTheName", "{define: C;7 base-fret 1 frets x 3 2 3 1 0}", L"semicolon"},
                    SRefusedCase{"FiveStrings", "{define: C base-fret 1 frets x 3 2 0 1}", L"has 5 strings; the chord book holds chords of six strings"},
                    SRefusedCase{"SevenStrings", "{define: C base-fret 1 frets 0 x 3 2 0 1 0}", L"has 7 strings"},
                    SRefusedCase{"BeyondTheFiveRows", "{define: C base-fret 1 frets x 3 2 0 1 6}", L"five rows"},
                    SRefusedCase{"BeyondTheNeck", "{define: C base-fret 20 frets x x x x x 2}", L"beyond the guitar's 20"},
                    SRefusedCase{"Keys", "{define: C base-fret 1 frets x 3 2 0 1 0 keys 0 4 7}", L"keys"},
                    SRefusedCase{"Copy", "{define: C copy D}", L"copy"}),
    RefusedCaseName);

// A song in every form that songbook tools write, and the book lines it gives.
const char* const kEveryForm = "{title: Every form}\n"
                               "{define: C base-fret 1 frets x 3 2 0 1 0}\n"
                               "{define-guitar: G7(b9) base-fret 1 frets x x 0 1 0 1}\n"
                               "{define-ukulele: C frets 0 0 0 3}\n"
                               "{define: \"Am(maj7)\" base-fret 1 \\\n"
                               "   frets x 0 2 1 1 0}\n"
                               "{define: C\xc3\xb8 base-fret 3 frets x 1 2 1 2 x}\n";
const std::vector<std::wstring> kEveryFormLines = {L"C;C;0;-1,3,2,0,1,0", L"C;C\u00f8 (3fr);3;-1,1,2,1,2,-1",
                                                   L"G;G7b9;0;-1,-1,0,1,0,1", L"A;Ammaj7;0;-1,0,2,1,1,0"};

// The song's text in UTF-16, each character of the basic plane as two bytes.
std::string Utf16(const std::wstring& strText, bool bBigEndian)
{
    std::string strBytes;
    for (const wchar_t ch : strText)
    {
        const char high = static_cast<char>((ch >> 8) & 0xff);
        const char low = static_cast<char>(ch & 0xff);
        strBytes += bBigEndian ? std::string{high, low} : std::string{low, high};
    }
    return strBytes;
}

std::string Replace(std::string strText, const std::string& strFrom, const std::string& strTo)
{
    for (std::size_t n = strText.find(strFrom); n != std::string::npos; n = strText.find(strFrom, n + strTo.size()))
        strText.replace(n, strFrom.size(), strTo);
    return strText;
}

struct SEncodingCase
{
    const char* m_pName;
    std::string m_strBytes;
};

class ChordProEveryForm : public testing::TestWithParam<SEncodingCase>
{
};

TEST_P(ChordProEveryForm, GivesItsBookLinesAndNamesWhatItPassesOver)
{
    CChordProImport import;
    import.Read(GetParam().m_strBytes, L"every.cho");
    EXPECT_EQ(import.GetErrors(), std::vector<std::wstring>());
    EXPECT_EQ(import.GetLines(), kEveryFormLines);
    ASSERT_EQ(import.GetNotices().size(), 1u);
    EXPECT_EQ(import.GetNotices()[0].rfind(L"every.cho:4: a definition for the ukulele", 0), 0u)
        << WideToUtf8(import.GetNotices()[0]);
    EXPECT_EQ(import.GetSummary(), L"4 chords read, 0 refused, 1 for other instruments passed over");
}

INSTANTIATE_TEST_SUITE_P(
    Encodings, ChordProEveryForm,
    testing::Values(SEncodingCase{"Utf8", kEveryForm}, SEncodingCase{"Utf8ByteOrderMark", "\xef\xbb\xbf" + std::string(kEveryForm)},
                    SEncodingCase{"Utf16LittleEndian", "\xff\xfe" + Utf16(MultiByteToWide(kEveryForm), false)},
                    SEncodingCase{"Utf16BigEndian", "\xfe\xff" + Utf16(MultiByteToWide(kEveryForm), true)},
                    SEncodingCase{"Utf16WithoutMark", Utf16(MultiByteToWide(kEveryForm), false)},
                    SEncodingCase{"CarriageReturnsOnly", Replace(kEveryForm, "\n", "\r")},
                    SEncodingCase{"CarriageReturnsAndLineFeeds", Replace(kEveryForm, "\n", "\r\n")}),
    [](const testing::TestParamInfo<SEncodingCase>& info) { return std::string(info.param.m_pName); });

TEST(ChordProImport, ALineOverTheLimitIsRefusedUnkept)
{
    const std::string strLong(kMaxTextLineLength + 1, 'a');
    CChordProImport import;
    // The long line ends in a carriage return, and the file's last line has no line end.
    import.Read("{define: " + strLong + "\r{define: C base-fret 1 frets x 3 2 0 1 0}", L"long.cho");
    ASSERT_EQ(import.GetErrors().size(), 1u);
    EXPECT_EQ(import.GetErrors()[0], L"long.cho:1: the line is longer than 65536 characters: not read");
    EXPECT_EQ(import.GetLines(), std::vector<std::wstring>{L"C;C;0;-1,3,2,0,1,0"});
}

TEST(ChordProImport, WritesWhatTheLoaderKeeps)
{
    // Twenty roots of two chords each: the loader reads no line after the one that
    // brings the twentieth root, so that root keeps one chord, on the book's last line.
    std::string strText;
    int nRoots = 0;
    for (const char chLetter : std::string("ABCDEFG"))
        for (const char* pAccidental : {"", "#", "b"})
            if (++nRoots <= CChordLibrary::MAX_ROOTS)
                for (int i = 0; i < 2; ++i)
                    strText += std::string("{define: ") + chLetter + pAccidental + " base-fret 1 frets x 3 2 0 1 0}\n";
    strText += "{define: A7 base-fret 1 frets x 0 2 0 2 0}\n";
    CChordProImport import;
    import.Read(strText, L"roots.cho");
    EXPECT_EQ(import.GetReadCount(), 2 * (CChordLibrary::MAX_ROOTS - 1) + 2);
    ASSERT_EQ(import.GetRefusedCount(), 1);
    EXPECT_NE(import.GetErrors()[0].find(L"roots.cho:40: \"G#\": root G# is the book's 20th"), std::wstring::npos)
        << WideToUtf8(import.GetErrors()[0]);
    // Each root's chords together: the late A7 joins the A chords.
    EXPECT_EQ(import.GetLines()[2], L"A;A7;0;-1,0,2,0,2,0");

    const std::filesystem::path book = std::filesystem::path(testing::TempDir()) /
                                       ("roots_" + std::to_string(getpid()) + ".txt");
    std::wstring strError;
    ASSERT_TRUE(import.WriteBook(book.wstring(), strError)) << WideToUtf8(strError);
    const auto library = std::make_unique<CChordLibrary>();
    const CChordBookLoad load = library->Load(book);
    std::filesystem::remove(book);
    EXPECT_EQ(load.nRefused, 0);
    EXPECT_EQ(load.eStop, EChordBookStop::EndOfText);
    int nHeld = 0;
    for (int r = 0; r < library->GetRootCount(); ++r)
        nHeld += library->GetChordCount(library->GetRootName(r));
    EXPECT_EQ(nHeld, import.GetReadCount());
}

TEST(ChordProImport, OtherDirectivesAreNotChords)
{
    for (const wchar_t* pLine : {L"{define-ukulele: C frets 0 0 0 3}", L"{define-!guitar: C frets 0 0 0 3}"})
    {
        SChordProChord chord;
        std::wstring strWhy;
        EXPECT_EQ(ParseChordProLine(pLine, chord, strWhy), EChordProLine::OtherInstrument) << WideToUtf8(pLine);
    }
    for (const wchar_t* pLine : {L"{title: define}", L"{definex: C base-fret 1 frets x 3 2 0 1 0}", L"{chordsize: 12}",
                                 L"{chordfont: Helvetica}", L"define: C base-fret 1 frets x 3 2 0 1 0", L"", L"{"})
    {
        SChordProChord chord;
        std::wstring strWhy;
        EXPECT_EQ(ParseChordProLine(pLine, chord, strWhy), EChordProLine::Other) << WideToUtf8(pLine);
    }
    SChordProChord chord;
    std::wstring strWhy;
    ASSERT_EQ(ParseChordProLine(L"{define: C7 base-fret 8 frets 1 3 1 2 1 1}", chord, strWhy), EChordProLine::Chord);
    EXPECT_EQ(chord.m_strName, L"C7");
    EXPECT_EQ(chord.m_nBaseFret, 8);
    EXPECT_EQ(chord.m_frets, (std::vector<std::int32_t>{1, 3, 1, 2, 1, 1}));
    EXPECT_EQ(ParseChordProLine(L"{chord}", chord, strWhy), EChordProLine::Malformed);
}

// Fingers are kept where a hand can hold the frets with them, else left out; the chord
// is read either way.
TEST(ChordProImport, KeepsFingersThatFitTheShape)
{
    struct SCase
    {
        const wchar_t* m_pLine;
        std::vector<std::int32_t> m_fingers;
    };
    const SCase kCases[] = {
        {L"{define: F base-fret 1 frets 1 3 3 2 1 1 fingers 1 3 4 2 1 1}", {1, 3, 4, 2, 1, 1}},
        {L"{define: C base-fret 1 frets x 3 2 0 1 0 fingers x 3 2 - 1 N}", {0, 3, 2, 0, 1, 0}},
        {L"{define: Bb base-fret 1 frets x 1 3 3 3 1 fingers 0 1 2 3 4 1}", {0, 1, 2, 3, 4, 1}},
        // A finger on an open string, a string without one, too few, not a finger.
        {L"{define: C base-fret 1 frets x 3 2 0 1 0 fingers 0 3 2 1 1 0}", {}},
        {L"{define: C base-fret 1 frets x 3 2 0 1 0 fingers 0 3 0 0 1 0}", {}},
        {L"{define: C base-fret 1 frets x 3 2 0 1 0 fingers 3 2 1}", {}},
        {L"{define: C base-fret 1 frets x 3 2 0 1 0 fingers 0 3 2 0 one 0}", {}},
        {L"{define: C base-fret 1 frets x 3 2 0 1 0}", {}},
    };
    for (const SCase& c : kCases)
    {
        SChordProChord chord;
        std::wstring strWhy;
        ASSERT_EQ(ParseChordProLine(c.m_pLine, chord, strWhy), EChordProLine::Chord) << WideToUtf8(c.m_pLine);
        EXPECT_EQ(chord.m_fingers, c.m_fingers) << WideToUtf8(c.m_pLine);
    }
}

TEST(ChordProImport, LimitOfTwentyRoots)
{
    // 21 spellings of roots: each letter plain, sharp and flat.
    std::string strText;
    for (const char chLetter : std::string("ABCDEFG"))
        for (const char* pAccidental : {"", "#", "b"})
            strText += std::string("{define: ") + chLetter + pAccidental + " base-fret 1 frets x 3 2 0 1 0}\n";
    CChordProImport import;
    import.Read(strText, L"roots.cho");
    EXPECT_EQ(import.GetReadCount(), 20);
    ASSERT_EQ(import.GetErrors().size(), 1u);
    EXPECT_NE(import.GetErrors()[0].find(L"roots.cho:21: \"Gb\" would bring root Gb; the chord book holds at most 20 roots"),
              std::wstring::npos)
        << WideToUtf8(import.GetErrors()[0]);
}

TEST(ChordProImport, LimitOfChordsUnderOneRoot)
{
    std::string strText;
    for (int i = 0; i < CChordLibrary::MAX_CHORDS_PER_ROOT + 2; ++i)
        strText += "{define: C base-fret 1 frets x 3 2 0 1 0}\n";
    CChordProImport import;
    import.Read(strText, L"many.cho");
    EXPECT_EQ(import.GetReadCount(), CChordLibrary::MAX_CHORDS_PER_ROOT);
    ASSERT_EQ(import.GetRefusedCount(), 2);
    EXPECT_EQ(import.GetSummary(), L"2000 chords read, 2 refused");
    EXPECT_NE(import.GetErrors()[0].find(L"many.cho:2001: \"C\": the chord book holds at most 2000 chords under one root"),
              std::wstring::npos)
        << WideToUtf8(import.GetErrors()[0]);
}

class ChordProImportFile : public testing::Test
{
protected:
    void SetUp() override
    {
        m_dir = std::filesystem::path(testing::TempDir()) /
                ("chordpro_import_" + std::to_string(getpid()) + "_" + std::string(testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::remove_all(m_dir);
        std::filesystem::create_directories(m_dir);
    }
    void TearDown() override { std::filesystem::remove_all(m_dir); }

    std::filesystem::path m_dir;
};

TEST_F(ChordProImportFile, WritesABookThatLoads)
{
    CChordProImport import;
    import.Read("{define: Cm base-fret 3 frets x 1 3 3 2 1}\n{define: C\xc3\xb8 base-fret 1 frets x 3 4 3 4 x}\n"
                "{define: Am base-fret 1 frets x 0 2 2 1 0}\n",
                L"song.cho");
    const std::filesystem::path book = m_dir / "velantro.txt";
    std::wstring strError;
    ASSERT_TRUE(import.WriteBook(book.wstring(), strError)) << WideToUtf8(strError);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(m_dir), std::filesystem::directory_iterator()), 1)
        << "no temporary file is left";

    CMessageRecorder messages;
    const auto library = std::make_unique<CChordLibrary>(book.wstring());
    EXPECT_TRUE(messages.Texts().empty());
    ASSERT_EQ(library->GetRootCount(), 2);
    EXPECT_EQ(library->GetRootName(0), L"C");
    ASSERT_EQ(library->GetChordCount(L"C"), 2);
    const CChord& cm = *library->GetChord(L"C", 0);
    EXPECT_EQ(cm.GetName(), L"Cm (3fr)");
    EXPECT_EQ(cm.GetLabel(), L"3fr");
    EXPECT_EQ(cm.GetPosition(), 3);
    EXPECT_EQ(cm.GetFret(5), -1);
    EXPECT_EQ(cm.GetFret(0), 1);
    EXPECT_EQ(library->GetChordName(L"C", 1), L"C\u00f8");
    EXPECT_EQ(library->GetChordName(L"A", 0), L"Am");
}

TEST_F(ChordProImportFile, ReplacesTheOldFileWholeOrNotAtAll)
{
    CChordProImport import;
    import.Read("{define: Am base-fret 1 frets x 0 2 2 1 0}\n", L"song.cho");
    std::wstring strError;
    // The rename cannot replace a directory: the write fails and leaves no file behind.
    const std::filesystem::path directory = m_dir / "velantro.txt";
    std::filesystem::create_directories(directory / "inside");
    EXPECT_FALSE(import.WriteBook(directory.wstring(), strError));
    EXPECT_NE(strError.find(L"velantro.txt"), std::wstring::npos) << WideToUtf8(strError);
    EXPECT_TRUE(std::filesystem::is_directory(directory / "inside"));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(m_dir), std::filesystem::directory_iterator()), 1);
    EXPECT_FALSE(import.WriteBook((m_dir / "no" / "velantro.txt").wstring(), strError));

    const std::filesystem::path book = m_dir / "book.txt";
    std::ofstream(book) << "C;C;0;-1,3,2,0,1,0\n";
    ASSERT_TRUE(import.WriteBook(book.wstring(), strError)) << WideToUtf8(strError);
    std::ifstream in(book);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_NE(text.str().find("\nA;Am;0;-1,0,2,2,1,0\n"), std::string::npos);
    EXPECT_EQ(text.str().find("C;C;0"), std::string::npos);
}

TEST_F(ChordProImportFile, ReadsAFileAndNamesItInMessages)
{
    const std::filesystem::path song = m_dir / "song.cho";
    std::ofstream(song) << "{define: C base-fret 1 frets x 3 2 0 1 0}\n{define: C base-fret 1 frets x 3 2 0 1}\n";
    CChordProImport import;
    std::wstring strError;
    ASSERT_TRUE(import.ReadFile(song.string(), strError)) << WideToUtf8(strError);
    EXPECT_EQ(import.GetReadCount(), 1);
    ASSERT_EQ(import.GetRefusedCount(), 1);
    EXPECT_EQ(import.GetErrors()[0].rfind(song.wstring() + L":2: ", 0), 0u);
    EXPECT_FALSE(import.ReadFile((m_dir / "missing.cho").string(), strError));
    EXPECT_NE(strError.find(L"missing.cho"), std::wstring::npos);
}

} // namespace
