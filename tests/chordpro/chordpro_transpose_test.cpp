// SPDX-License-Identifier: MIT
#include "chordpro_transpose.h"

#include "core/text_converter.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>

namespace
{

// A song in Bb as songbooks write one: a byte-order mark, CRLF lines and a last LF one,
// lyrics, comments, directives the transposer does not know, text that only looks like
// chords, an annotation, a tab section and definitions.
const char* const kSong[] = {
    "\xEF\xBB\xBF{title: Over the Hill}\r\n",
    "{subtitle: in Bb, capo nowhere}\r\n",
    "{key: Bb}\r\n",
    "# Bb Eb F: a comment, [Bb] not a chord\r\n",
    "{define: Bb base-fret 1 frets x 1 3 3 3 1}\r\n",
    "{define-guitar: \"Eb\" frets x x 1 3 4 3 fingers 0 0 1 2 4 3}\r\n",
    "{define: G frets 3 2 0 0 0 3}\r\n",
    "\r\n",
    "{start_of_verse: Verse 1}\r\n",
    "[Bb]Over the [Eb]hill and [F7]far a[Gm7]way\r\n",
    "Bb and F are letters here, Am7 too\r\n",
    "[Cm7]Down the [Bb/D]road, [F/A]and [Ebmaj7]home\r\n",
    "{end_of_verse}\r\n",
    "{comment: Chorus [Bb] twice}\r\n",
    "[*Rit.]Slow[N.C.]ly [(F)]now [Dbdim7]  [Absus4]\r\n",
    "{start_of_tab}\r\n",
    "[Bb] e|-1-3-|\r\n",
    "{end_of_tab}\r\n",
    "{unknown_directive: [Bb] stays}\r\n",
    "{meta: key Bb}\n",
};
constexpr std::size_t kLineCount = std::size(kSong);

std::string Join(const std::vector<std::string>& lines)
{
    std::string strText;
    for (const std::string& strLine : lines)
        strText += strLine;
    return strText;
}

std::vector<std::string> SongLines()
{
    return std::vector<std::string>(std::begin(kSong), std::end(kSong));
}

struct STransposeCase
{
    const char* m_pszName;
    int m_nSemitones;
    const char* m_pszTo; // null: the song's key moved
    std::map<std::size_t, const char*> m_changed; // line index to its new text; every other line stays
};

class ChordProTransposeSong : public testing::TestWithParam<STransposeCase>
{
};

TEST_P(ChordProTransposeSong, RewritesTheChordsAndKeepsEveryOtherByte)
{
    const STransposeCase& test = GetParam();
    std::vector<std::string> expected = SongLines();
    for (const auto& [nLine, pszText] : test.m_changed)
        expected[nLine] = pszText;
    std::optional<SSongKey> key;
    if (test.m_pszTo)
        key = ParseSongKey(MultiByteToWide(test.m_pszTo));

    SChordProTransposition result;
    std::wstring strError;
    ASSERT_TRUE(TransposeChordPro(Join(SongLines()), test.m_nSemitones, key ? &*key : nullptr, result, strError));
    EXPECT_EQ(result.m_strSong, Join(expected));
    // The definition with open strings cannot move, and is said to have stayed.
    ASSERT_EQ(result.m_warnings.size(), 1u);
    EXPECT_EQ(result.m_warnings[0].m_nLine, 7);
    EXPECT_NE(result.m_warnings[0].m_strText.find(L"open strings"), std::wstring::npos);
}

// The song moved to A, whether named as the key or reached by a semitone down.
const std::map<std::size_t, const char*> kSongInA = {
    {2, "{key: A}\r\n"},
    {4, "{define: A base-fret 12 frets x 1 3 3 3 1}\r\n"},
    {5, "{define-guitar: \"D\" base-fret 12 frets x x 1 3 4 3 fingers 0 0 1 2 4 3}\r\n"},
    {9, "[A]Over the [D]hill and [E7]far a[F#m7]way\r\n"},
    {11, "[Bm7]Down the [A/C#]road, [E/G#]and [Dmaj7]home\r\n"},
    {14, "[*Rit.]Slow[N.C.]ly [(E)]now [Cdim7]  [Gsus4]\r\n"},
    {19, "{meta: key A}\n"}};

INSTANTIATE_TEST_SUITE_P(
    Cases, ChordProTransposeSong,
    testing::Values(
        STransposeCase{"BbToC", 2, "C",
                       {{2, "{key: C}\r\n"},
                        {4, "{define: C base-fret 3 frets x 1 3 3 3 1}\r\n"},
                        {5, "{define-guitar: \"F\" base-fret 3 frets x x 1 3 4 3 fingers 0 0 1 2 4 3}\r\n"},
                        {9, "[C]Over the [F]hill and [G7]far a[Am7]way\r\n"},
                        {11, "[Dm7]Down the [C/E]road, [G/B]and [Fmaj7]home\r\n"},
                        {14, "[*Rit.]Slow[N.C.]ly [(G)]now [Ebdim7]  [Bbsus4]\r\n"},
                        {19, "{meta: key C}\n"}}},
        STransposeCase{"BbToA", -1, "A", kSongInA},
        // Down a semitone with no key named: the same song as the one in A.
        STransposeCase{"BbByMinusOne", -1, nullptr, kSongInA},
        // Up a fourth the flats stay flats: Eb, not D#.
        STransposeCase{"BbByFiveToEb", 5, nullptr,
                       {{2, "{key: Eb}\r\n"},
                        {4, "{define: Eb base-fret 6 frets x 1 3 3 3 1}\r\n"},
                        {5, "{define-guitar: \"Ab\" base-fret 6 frets x x 1 3 4 3 fingers 0 0 1 2 4 3}\r\n"},
                        {9, "[Eb]Over the [Ab]hill and [Bb7]far a[Cm7]way\r\n"},
                        {11, "[Fm7]Down the [Eb/G]road, [Bb/D]and [Abmaj7]home\r\n"},
                        {14, "[*Rit.]Slow[N.C.]ly [(Bb)]now [Gbdim7]  [Dbsus4]\r\n"},
                        {19, "{meta: key Eb}\n"}}}),
    [](const testing::TestParamInfo<STransposeCase>& info) { return std::string(info.param.m_pszName); });

std::string Moved(const std::string& strSong, int nSemitones, const char* pszTo = nullptr)
{
    std::optional<SSongKey> key;
    if (pszTo)
        key = ParseSongKey(MultiByteToWide(pszTo));
    SChordProTransposition result;
    std::wstring strError;
    EXPECT_TRUE(TransposeChordPro(strSong, nSemitones, key ? &*key : nullptr, result, strError));
    return result.m_strSong;
}

// Each root and bass is spelled for the key it lands in, whatever the song typed.
TEST(ChordProTranspose, SpellsForTheNewKey)
{
    // From E with sharps to F: Bb, not A#; a slash bass as its chord spells it.
    EXPECT_EQ(Moved("{key: E}\n[E] [A] [B7] [C#m] [E/G#]\n", 1, "F"), "{key: F}\n[F] [Bb] [C7] [Dm] [F/A]\n");
    // Typed as A# in a song in Bb: spelled Bb once moved.
    EXPECT_EQ(Moved("[Bb] [A#] [D#]\n", 0), "[Bb] [Bb] [Eb]\n");
    // Into E the flats become sharps, and a black-key bass follows the chord: B/D#.
    EXPECT_EQ(Moved("[F] [Bb] [C/E] [Dm]\n", -1), "[E] [A] [B/D#] [C#m]\n");
    // A minor song keeps its mode and its suffixes as typed.
    EXPECT_EQ(Moved("{key: Gm}\n[Gm] [Cmin7] [D7] [EbM7]\n", 2, "Am"), "{key: Am}\n[Am] [Dmin7] [E7] [FM7]\n");
    // The sharp sign, three bytes of UTF-8, is replaced whole.
    EXPECT_EQ(Moved("{key: F\xE2\x99\xAF}\n[F\xE2\x99\xAFm]\n", 1), "{key: G}\n[Gm]\n");
}

TEST(ChordProTranspose, LeavesWhatIsNoChordAndSaysWhere)
{
    SChordProTransposition result;
    std::wstring strError;
    const std::string strSong = "[C]one\n\n[H7]two [x] [*Riff] [NC] []\n";
    ASSERT_TRUE(TransposeChordPro(strSong, 2, nullptr, result, strError));
    EXPECT_EQ(result.m_strSong, "[D]one\n\n[H7]two [x] [*Riff] [NC] []\n");
    ASSERT_EQ(result.m_warnings.size(), 2u);
    EXPECT_EQ(result.m_warnings[0].m_nLine, 3);
    EXPECT_NE(result.m_warnings[0].m_strText.find(L"[H7]"), std::wstring::npos);
    EXPECT_NE(result.m_warnings[1].m_strText.find(L"[x]"), std::wstring::npos);
    EXPECT_EQ(result.m_chords, (std::vector<std::wstring>{L"D"}));
}

TEST(ChordProTranspose, KeepsLineEndsAndAnUnendedLastLine)
{
    EXPECT_EQ(Moved("[C]a\r[G]b\r\n\n[Am]", 3), "[Eb]a\r[Bb]b\r\n\n[Cm]");
    EXPECT_EQ(Moved("", 3), "");
}

TEST(ChordProTranspose, MovesADefinitionThatHasNoOpenString)
{
    // No base-fret yet: one is written after the name.
    EXPECT_EQ(Moved("{define: F frets 1 3 3 2 1 1}\n", 2), "{define: G base-fret 3 frets 1 3 3 2 1 1}\n");
    // Down from the nut the shape goes up an octave less one.
    EXPECT_EQ(Moved("{chord: F base-fret 1 frets 1 3 3 2 1 1}\n", -1), "{chord: E base-fret 12 frets 1 3 3 2 1 1}\n");
    // A chord shown without a shape is renamed only.
    EXPECT_EQ(Moved("{chord: Am}\n", 3), "{chord: Cm}\n");
}

TEST(ChordProTranspose, RefusesUtf16)
{
    SChordProTransposition result;
    std::wstring strError;
    EXPECT_FALSE(TransposeChordPro(std::string("\xFF\xFE[\0C\0]\0", 8), 1, nullptr, result, strError));
    EXPECT_NE(strError.find(L"UTF-16"), std::wstring::npos);
}

TEST(ChordProTranspose, FindsTheSongsKey)
{
    struct SCase
    {
        const char* m_pszSong;
        const wchar_t* m_pszKey; // null: none
    };
    const SCase cases[] = {
        {"[G]la\n{key: Eb}\n", L"Eb"}, // a {key} after a chord still names the key
        {"# [D]\n{title: x}\n[Am7]la [G]\n", L"Am"},
        {"[Bm7b5]la\n", L"B"}, // a half-diminished chord is no minor key
        {"{meta: key F#m}\n[A]\n", L"F#m"},
        {"{Key-guitar Db}\n[A]\n", L"Db"}, // a blank for the colon, a selector, any case
        {"{start_of_tab}\n[E]\n{end_of_tab}\n", nullptr},
        {"words only\n", nullptr},
    };
    for (const SCase& test : cases)
    {
        SCOPED_TRACE(test.m_pszSong);
        std::wstring strError;
        const std::optional<SSongKey> key = FindSongKey(test.m_pszSong, strError);
        EXPECT_EQ(strError, L"");
        ASSERT_EQ(key.has_value(), test.m_pszKey != nullptr);
        if (key)
        {
            EXPECT_EQ(key->Text(), test.m_pszKey);
        }
    }
}

TEST(ChordProTranspose, ReadsAndMovesKeys)
{
    struct SCase
    {
        const wchar_t* m_pszKey;
        int m_nSemitones;
        const wchar_t* m_pszMoved; // null: no key
    };
    const SCase cases[] = {
        {L"C", 10, L"Bb"},  {L"A", 1, L"Bb"},   {L"Em", 2, L"F#m"}, {L"C", 6, L"F#"},   {L"Cm", 3, L"Ebm"},
        {L"C", 1, L"Db"},   {L"Am", 1, L"Bbm"}, {L"Am", -1, L"G#m"}, {L"Ebmin", 0, L"Ebm"}, {L"C-", 7, L"Gm"},
        {L"H", 0, nullptr}, {L"Cmaj7", 0, nullptr}, {L"", 0, nullptr},
    };
    for (const SCase& test : cases)
    {
        SCOPED_TRACE(test.m_pszKey);
        const std::optional<SSongKey> key = ParseSongKey(test.m_pszKey);
        ASSERT_EQ(key.has_value(), test.m_pszMoved != nullptr);
        if (key)
        {
            EXPECT_EQ(MoveKey(*key, test.m_nSemitones).Text(), test.m_pszMoved);
        }
    }
}

} // namespace
