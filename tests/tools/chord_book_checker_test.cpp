// SPDX-License-Identifier: MIT
#include "chord_book_checker.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace
{

class ChordBookChecker : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_table.LoadFile(VELANTRO_CHORD_TYPES)) << m_table.ErrorStr();
        ASSERT_TRUE(m_shapes.LoadFile(VELANTRO_CHORD_SHAPES)) << m_shapes.ErrorStr();
    }

    // The rules the problems name, in order.
    static std::vector<std::wstring> Rules(const std::vector<SChordBookProblem>& problems)
    {
        std::vector<std::wstring> rules;
        for (const SChordBookProblem& problem : problems)
            rules.push_back(problem.m_strRule);
        return rules;
    }

    CChordTypeTable m_table;
    CChordShapeTable m_shapes{m_table};
    CChordBookChecker m_checker{m_table};
    CChordBookChecker m_bookChecker{m_table, &m_shapes};
};

TEST_F(ChordBookChecker, PassesShapesThatPlayersUse)
{
    for (const wchar_t* pszLine :
         {L"C;C;0;-1,3,2,0,1,0", L"G;G;0;3,2,0,0,0,3", L"F;F;0;1,3,3,2,1,1", L"C;C (3fr);3;-1,1,3,3,3,1",
          L"A;Am7;0;-1,0,2,0,1,0", L"E;E7;0;0,2,0,1,0,0", L"D;Dsus4;0;-1,-1,0,2,3,3",
          L"C;C7 (8fr);8;1,-1,1,2,1,-1", L"C;Cdim7;0;-1,-1,1,2,1,2", L"C;C13 (8fr);8;1,-1,1,2,3,-1",
          L"C;C9 (2fr);2;-1,2,1,2,2,2", L"Bb;Bb6;0;-1,1,3,3,3,3", L"F#;F#6;0;2,-1,1,3,2,-1",
          L"G#;G#m (4fr);4;1,3,3,1,1,1", L"Db;Db;0;-1,4,3,1,2,1", L"D;D/F#;0;2,-1,0,2,3,2",
          L"A;Am/G;0;3,0,2,2,1,0", L"G;G/F;0;1,-1,0,0,0,3", L"C;C/E;0;0,3,2,0,1,0", L"B;B/D# (4fr);4;-1,3,1,1,1,-1",
          L"F#;F#/A#;0;-1,1,4,3,2,-1", L"C;C/Bb;0;-1,1,2,0,1,0", L"D;D/E;0;0,0,0,2,3,2", L"Ab;Ab/C;0;-1,3,1,1,1,4",
          L"C;C7 (3fr), 3-string;3;-1,1,-1,1,3,-1", L"G;G, 4-finger;0;3,2,0,0,3,3"})
        EXPECT_TRUE(m_checker.CheckChordLine(pszLine, 1).empty()) << pszLine;
}

TEST_F(ChordBookChecker, NamesTheRuleThatABadLineBreaks)
{
    struct SCase
    {
        const wchar_t* m_pszLine;
        const wchar_t* m_pszRule;
    };
    const SCase cases[] = {
        {L"C;C;0;-1,3,2,2,1,0", CChordBookChecker::kRuleForeign},    // an A in C major
        {L"C;C;0;-1,3,5,5,-1,-1", CChordBookChecker::kRuleMissing},  // C G C: no 3rd
        {L"C;C7;0;-1,3,2,0,1,0", CChordBookChecker::kRuleMissing},   // no 7th
        {L"C;C9;0;-1,3,2,3,1,0", CChordBookChecker::kRuleMissing},   // no 9th
        {L"C;C;0;0,-1,2,0,-1,0", CChordBookChecker::kRuleNoRoot},
        {L"G;G;0;3,2,0,4,3,3", CChordBookChecker::kRuleFingers},     // five fingers, no barre
        {L"E;E;0;0,2,2,1,5,0", CChordBookChecker::kRuleSpan},        // rows 1 to 5
        {L"C;C;0;0,3,2,0,1,0", CChordBookChecker::kRuleBass},        // E in the bass
        {L"C;C;0;-1,3,-1,0,1,0", CChordBookChecker::kRuleInnerMute}, // not for a triad
        {L"C;C (40fr);40;-1,1,3,3,3,1", CChordBookChecker::kRuleRange},
        {L"C;C;0;-1,3,2,0,1,8", CChordBookChecker::kRuleRow},        // below the fifth row
        {L"C;C;3;-1,1,3,3,3,1", CChordBookChecker::kRuleLabel},      // position without its label
        {L"C;C (3fr);0;-1,3,2,0,1,0", CChordBookChecker::kRuleLabel},
        {L"C;C (3fr) (x);3;-1,1,3,3,3,1", CChordBookChecker::kRuleLabel},
        {L"C;Cblues;0;-1,3,2,0,1,0", CChordBookChecker::kRuleType},
        {L"C;D;0;-1,-1,0,2,3,2", CChordBookChecker::kRuleName},
        {L"H;H;0;-1,2,4,4,4,2", CChordBookChecker::kRuleRoot},
        {L"c;c;0;-1,3,2,0,1,0", CChordBookChecker::kRuleRoot},
        {L"Gb;F#;0;2,4,4,3,2,2", CChordBookChecker::kRuleName},       // filed under the other spelling
        {L"D;D/F#;0;-1,0,0,2,3,2", CChordBookChecker::kRuleSlash},    // A in the bass
        {L"A;A/C#;0;-1,4,2,2,-1,0", CChordBookChecker::kRuleSlash},   // no 3rd above the bass
        {L"G;G/F;0;1,-1,0,0,0,1", CChordBookChecker::kRuleForeign},   // an F above the bass: G7
        {L"C;C/E;0;0,3,-1,0,1,0", CChordBookChecker::kRuleInnerMute}, // not the string next to the bass
        {L"C;C/H;0;0,3,2,0,1,0", CChordBookChecker::kRuleType},
        // The bass spelled for the chord: the 3rd of B is D#, of F# A#; C's b7 is Bb.
        {L"B;B/Eb (4fr);4;-1,3,1,1,1,-1", CChordBookChecker::kRuleBassSpelling},
        {L"F#;F#/Bb;0;-1,1,4,3,2,-1", CChordBookChecker::kRuleBassSpelling},
        {L"C;C/A#;0;-1,1,2,0,1,0", CChordBookChecker::kRuleBassSpelling},
        {L"Ab;Ab/B#;0;-1,3,1,1,1,4", CChordBookChecker::kRuleBassSpelling},
        // A form is one word with a hyphen, after the label.
        {L"C;C7 (3fr), shell;3;-1,1,-1,1,3,-1", CChordBookChecker::kRuleLabel},
        {L"C;C7 (3fr), 3 strings;3;-1,1,-1,1,3,-1", CChordBookChecker::kRuleLabel},
        {L"C;C7, 3-string (3fr);3;-1,1,-1,1,3,-1", CChordBookChecker::kRuleLabel},
    };
    for (const SCase& c : cases)
    {
        const std::vector<SChordBookProblem> problems = m_checker.CheckChordLine(c.m_pszLine, 17);
        const std::vector<std::wstring> rules = Rules(problems);
        EXPECT_NE(std::find(rules.begin(), rules.end(), c.m_pszRule), rules.end())
            << c.m_pszLine << " should break " << c.m_pszRule;
        for (const SChordBookProblem& problem : problems)
            EXPECT_EQ(problem.m_nLine, 17);
    }
}

TEST_F(ChordBookChecker, ABarreOnTheLowestRowCountsAsOneFinger)
{
    // Six fretted strings, three of them under the barre at row 1.
    EXPECT_TRUE(m_checker.CheckChordLine(L"F;F;0;1,3,3,2,1,1", 1).empty());
    // An open string between the two notes on row 1 leaves no barre: five fingers.
    const std::vector<std::wstring> rules = Rules(m_checker.CheckChordLine(L"F;F;0;1,3,3,2,0,1", 1));
    EXPECT_NE(std::find(rules.begin(), rules.end(), CChordBookChecker::kRuleFingers), rules.end());
}

TEST_F(ChordBookChecker, ASecondFingerMayLieAcrossTheTopStringsOnTheHighestRow)
{
    // C9 x32333: the ring finger holds the G, B and high E strings on row 3.
    EXPECT_TRUE(m_checker.CheckChordLine(L"C;C9;0;-1,3,2,3,3,3", 1).empty());
    // Row 3 on the G and high E strings with the B string on row 2 is no such barre.
    const std::vector<std::wstring> rules = Rules(m_checker.CheckChordLine(L"C;C9;0;-1,1,2,3,2,3", 1));
    EXPECT_NE(std::find(rules.begin(), rules.end(), CChordBookChecker::kRuleFingers), rules.end());
}

TEST_F(ChordBookChecker, CountsTheLinesOfTheFileAndItsLineEnds)
{
    struct SCase
    {
        const char* m_pszText;
        int m_nLine;
        const wchar_t* m_pszRule;
    };
    const SCase cases[] = {
        {"# head\nC;C;0;-1,3,2,0,1,0\n\nC;Cm;0;-1,3,1,0,1,3\n", 3, CChordBookChecker::kRuleEmptyLine},
        {"# head\nC;C;0;-1,3,2,0,1,0", 2, CChordBookChecker::kRuleLineEnd},
        {"# head\r\nC;C;0;-1,3,2,0,1,0\r\n", 1, CChordBookChecker::kRuleLineEnd},
        {"# head\n C;C;0;-1,3,2,0,1,0\n", 2, CChordBookChecker::kRuleSkipped},
        {"C;Cm;0;-1,3,1,0,1,3\nC;C;0;-1,3,2,0,1,0\n", 2, CChordBookChecker::kRuleOrder},
        {"D;D;0;-1,-1,0,2,3,2\nC;C;0;-1,3,2,0,1,0\n", 2, CChordBookChecker::kRuleOrder},
        {"C;C (3fr);3;-1,1,3,3,3,1\nC;C;0;-1,3,2,0,1,0\n", 2, CChordBookChecker::kRuleOrder},
        {"C;C;0;-1,3,2,0,1,0\nC;Cm;0;-1,3,1,0,1,3\nC;C;0;-1,3,2,0,1,0\n", 3, CChordBookChecker::kRuleOrder},
        {"C;C;0;-1,3,2,0,1,0\nC;Cm;0;-1,3,1,0,1,3\nC;Cm (3fr);3;-1,1,3,3,2,1\nC;C (8fr);8;1,3,3,2,1,1\n", 4,
         CChordBookChecker::kRuleOrder},
        {"C;C;0;-1,3,2,0,1,0\nC;C;0;0,3,2,0,1,0\n", 2, CChordBookChecker::kRuleBass},
    };
    for (const SCase& c : cases)
    {
        const std::vector<SChordBookProblem> problems = m_checker.CheckFile(c.m_pszText);
        ASSERT_FALSE(problems.empty()) << c.m_pszText;
        EXPECT_EQ(problems[0].m_nLine, c.m_nLine) << c.m_pszText;
        EXPECT_EQ(problems[0].m_strRule, c.m_pszRule) << c.m_pszText;
    }
    EXPECT_TRUE(m_checker.CheckFile("# head\nC;C;0;-1,3,2,0,1,0\nC;C (3fr);3;-1,1,3,3,3,1\n").empty());
    EXPECT_TRUE(m_checker.CheckFile("").empty());
}

TEST_F(ChordBookChecker, ReadsTheFileAsTheLoaderDecodesIt)
{
    // A byte-order mark is no part of the first root, and UTF-16 is read as text.
    EXPECT_TRUE(m_checker.CheckFile("\xEF\xBB\xBF" "C;C;0;-1,3,2,0,1,0\n").empty());
    std::string strUtf16 = "\xFF\xFE";
    for (const char ch : std::string("C;C;0;-1,3,2,0,1,0\n"))
        strUtf16 += std::string{ch, '\0'};
    EXPECT_TRUE(m_checker.CheckFile(strUtf16).empty());
    // In the old code page a byte above 127 is one character, not a negative one.
    const std::vector<SChordBookProblem> problems = m_checker.CheckFile("C\xB0;C;0;-1,3,2,0,1,0\n");
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0].m_strRule, CChordBookChecker::kRuleRoot);
    EXPECT_NE(problems[0].m_strDetail.find(L"\"C\u00B0\""), std::wstring::npos) << problems[0].m_strDetail.size();
}

TEST_F(ChordBookChecker, FindsTheSameVoicingTwiceUnderOneRoot)
{
    const std::vector<SChordBookProblem> problems =
        m_checker.CheckFile("C;Cadd9;0;-1,3,2,0,3,0\nC;Cadd9;0;-1,3,2,0,3,0\n");
    ASSERT_FALSE(problems.empty());
    const std::vector<std::wstring> rules = Rules(problems);
    EXPECT_NE(std::find(rules.begin(), rules.end(), CChordBookChecker::kRuleDuplicate), rules.end());
    EXPECT_EQ(problems.back().m_nLine, 2);
}

TEST_F(ChordBookChecker, ProvesEachRuleOfTheWholeBookOnAKnownBadLine)
{
    // Each text breaks one rule of a name's voicings, on the line given.
    struct SCase
    {
        const char* m_pszText;
        int m_nLine;
        const wchar_t* m_pszRule;
    };
    const SCase cases[] = {
        // The open C is the standard first.
        {"C;C (3fr);3;-1,1,3,3,3,1\nC;C;0;-1,3,2,0,1,0\nC;C (8fr);8;1,3,3,2,1,1\n", 1, CChordBookChecker::kRuleFirst},
        // G on the D string and the open G: the same two pitches.
        {"C;C5;0;-1,3,5,3,-1,-1\nC;C5;0;-1,3,5,-1,-1,-1\nC;C5;0;-1,3,-1,0,-1,-1\n", 3,
         CChordBookChecker::kRuleSamePitches},
        // The open E an octave up, before another voicing.
        {"E;E;0;0,2,2,1,0,0\nE;E (12fr);12;1,3,3,2,1,1\nE;E (7fr);7;-1,1,3,3,3,1\n", 3,
         CChordBookChecker::kRuleOctave},
        // The A-shape barre at 3 after the E-shape at 8: standard forms go up the neck.
        {"C;C;0;-1,3,2,0,1,0\nC;C (8fr);8;1,3,3,2,1,1\nC;C (3fr);3;-1,1,3,3,3,1\n", 3, CChordBookChecker::kRuleOrder},
        // A standard form after another voicing.
        {"C;C;0;-1,3,2,0,1,0\nC;C (8fr);8;-1,-1,3,2,1,1\nC;C (3fr);3;-1,1,3,3,3,1\n", 3,
         CChordBookChecker::kRuleOrder},
        // Two voicings are too few.
        {"C;C;0;-1,3,2,0,1,0\nC;C (3fr);3;-1,1,3,3,3,1\nC;Cm;0;-1,3,5,5,4,3\n", 1, CChordBookChecker::kRuleFew},
        // A slash chord opens with its curated shape.
        {"D;D/F# (9fr);9;-1,1,-1,-1,-1,-1\n", 1, CChordBookChecker::kRuleFirst},
        // Slash chords follow the types of their root.
        {"A;Am/G;0;3,0,2,2,1,0\nA;Am;0;-1,0,2,2,1,0\n", 2, CChordBookChecker::kRuleOrder},
        // After the first, up the neck: C# (4fr), (9fr), (6fr) as the book once had it.
        {"C#;C# (4fr);4;-1,1,3,3,3,1\nC#;C# (9fr);9;1,3,3,2,1,1\nC#;C# (6fr);6;4,3,1,1,1,4\n", 3,
         CChordBookChecker::kRuleOrder},
        // Two entries of one name under one root: the second is out of reach by its name.
        {"C;C7;0;-1,3,2,3,1,0\nC;C7 (3fr);3;-1,1,3,1,3,1\nC;C7 (3fr);3;-1,1,-1,1,3,-1\n", 3,
         CChordBookChecker::kRuleSameName},
        {"G;G;0;3,2,0,0,0,3\nG;G, 4-finger;0;3,2,0,0,3,3\nG;G, 4-finger;0;3,-1,0,0,3,3\n", 3,
         CChordBookChecker::kRuleSameName},
        // The open position of a common chord holds the method book's shapes only: no Cm
        // x310xx, Ab 431114 or Gm 310033.
        {"C;Cm (3fr);3;-1,1,3,3,2,1\nC;Cm;0;-1,3,1,0,-1,-1\n", 2, CChordBookChecker::kRuleOpenShape},
        {"Ab;Ab (4fr);4;1,3,3,2,1,1\nAb;Ab;0;4,3,1,1,1,4\n", 2, CChordBookChecker::kRuleOpenShape},
        {"G;Gm (3fr);3;1,3,3,1,1,1\nG;Gm;0;3,1,0,0,3,3\n", 2, CChordBookChecker::kRuleOpenShape},
        // The alternates songbooks print beside the first: Em7 022033, G 320033.
        {"E;Em7;0;0,2,0,0,0,0\nE;Em7, 3-finger;0;0,2,2,0,3,0\nE;Em7 (7fr);7;1,-1,1,1,1,-1\n", 1,
         CChordBookChecker::kRuleAlternate},
        {"G;G;0;3,2,0,0,0,3\nG;G (3fr);3;1,3,3,2,1,1\nG;G (10fr);10;-1,1,3,3,3,1\n", 1,
         CChordBookChecker::kRuleAlternate},
    };
    for (const SCase& c : cases)
    {
        const std::vector<SChordBookProblem> problems = m_bookChecker.CheckFile(c.m_pszText);
        const auto it = std::find_if(problems.begin(), problems.end(), [&](const SChordBookProblem& problem) {
            return problem.m_strRule == c.m_pszRule;
        });
        ASSERT_NE(it, problems.end()) << c.m_pszText << " should break " << c.m_pszRule;
        EXPECT_EQ(it->m_nLine, c.m_nLine) << c.m_pszText;
    }
    // The first, the standard forms up the neck, another voicing, the open C an octave up.
    EXPECT_TRUE(m_bookChecker
                    .CheckFile("C;C;0;-1,3,2,0,1,0\nC;C (3fr);3;-1,1,3,3,3,1\nC;C (8fr);8;1,3,3,2,1,1\n"
                               "C;C (8fr), root-4;8;-1,-1,3,2,1,1\nC;C (12fr);12;-1,4,3,1,2,1\n")
                    .empty());
    // A first high up, then the open alternate and the rest up the neck.
    EXPECT_TRUE(m_bookChecker
                    .CheckFile("B;Badd9 (7fr);7;-1,-1,3,2,1,3\nB;Badd9;0;-1,2,1,-1,2,2\nB;Badd9 (4fr);4;4,1,1,1,1,4\n")
                    .empty());
    EXPECT_TRUE(m_bookChecker
                    .CheckFile("G;G;0;3,2,0,0,0,3\nG;G, 4-finger;0;3,2,0,0,3,3\nG;G (3fr);3;1,3,3,2,1,1\n"
                               "G;G (10fr);10;-1,1,3,3,3,1\n")
                    .empty());
}

TEST_F(ChordBookChecker, HoldsTheTableToTheSpellingPolicy)
{
    EXPECT_TRUE(m_checker.CheckTable().empty());
    struct SCase
    {
        const char* m_pszType;
        bool m_bSound;
    };
    const SCase cases[] = {
        {"7 ; 0:1 4:3 7:5 10:b7 ; 5 ;", true},
        {"7 ; 0:1 4:3 7:5 10:b7 ; 3 ;", false},
        {"7 ; 0:1 4:3 7:5 10:b7 ; b7 ;", false},
        {"9 ; 0:1 4:3 7:5 10:b7 2:9 ; 9 ;", false},
        {"11 ; 0:1 4:3 7:5 10:b7 2:9 5:11 ; 5 9 ;", true},
        {"11 ; 0:1 4:3 7:5 10:b7 2:9 5:11 ; 11 ;", false},
        {"13 ; 0:1 4:3 7:5 10:b7 2:9 5:11 9:13 ; 5 9 11 ;", true},
        {"13b9 ; 0:1 4:3 7:5 10:b7 1:b9 9:13 ; b9 ;", false},
    };
    for (const SCase& c : cases)
    {
        CChordTypeTable table;
        ASSERT_TRUE(table.Parse(c.m_pszType)) << table.ErrorStr();
        const std::vector<SChordBookProblem> problems = CChordBookChecker(table).CheckTable();
        EXPECT_EQ(problems.empty(), c.m_bSound) << c.m_pszType;
        for (const SChordBookProblem& problem : problems)
            EXPECT_EQ(problem.m_strRule, CChordBookChecker::kRuleTable);
    }
}

TEST(ChordBookProblem, FormatsLineRuleAndDetail)
{
    EXPECT_EQ(FormatProblem({12, CChordBookChecker::kRuleSpan, L"rows 1 to 5"}), L"line 12: span: rows 1 to 5");
}

} // namespace
