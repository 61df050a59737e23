// SPDX-License-Identifier: MIT
#include "chord_book_generator.h"

#include "chord_voicing_rules.h"
#include "note_names.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

namespace
{

std::string ReadFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

class ChordBookGenerator : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_table.LoadFile(VELANTRO_CHORD_TYPES)) << m_table.ErrorStr();
        ASSERT_TRUE(m_shapes.LoadFile(VELANTRO_CHORD_SHAPES)) << m_shapes.ErrorStr();
    }

    // The voicing's frets from the low E string up, as a player writes them.
    static std::string Shape(const SVoicing& voicing)
    {
        std::string strShape;
        for (int nSlot = 5; nSlot >= 0; --nSlot)
            strShape += (strShape.empty() ? "" : " ") +
                        (voicing.m_neck[static_cast<std::size_t>(nSlot)] < 0
                             ? std::string("x")
                             : std::to_string(voicing.m_neck[static_cast<std::size_t>(nSlot)]));
        return strShape;
    }

    static CNeckShape NeckOf(const SVoicing& voicing) { return voicing.m_neck; }

    CChordTypeTable m_table;
    CChordShapeTable m_shapes{m_table};
};

TEST_F(ChordBookGenerator, RegeneratesTheShippedChordBook)
{
    const std::filesystem::path out =
        std::filesystem::temp_directory_path() / ("velantro_chord_book_" + std::to_string(::getpid()) + ".txt");
    const std::string strCommand =
        std::string("\"") + CHORD_BOOK_GENERATE + "\" \"" + VELANTRO_CHORD_TYPES + "\" \"" + VELANTRO_CHORD_SHAPES +
        "\" \"" + out.string() + "\"";
    ASSERT_EQ(std::system(strCommand.c_str()), 0) << strCommand;
    const std::string strGenerated = ReadFile(out);
    std::filesystem::remove(out);
    const std::string strShipped = ReadFile(VELANTRO_CHORD_BOOK);
    ASSERT_FALSE(strGenerated.empty());
    if (strGenerated != strShipped)
    {
        std::size_t nAt = 0;
        while (nAt < strGenerated.size() && nAt < strShipped.size() && strGenerated[nAt] == strShipped[nAt])
            ++nAt;
        const std::size_t nLine = static_cast<std::size_t>(std::count(strShipped.begin(), strShipped.begin() + static_cast<long>(nAt), '\n')) + 1;
        FAIL() << "data/velantro.txt differs from the generator's output from line " << nLine
               << "; rebuild the target chord_book to regenerate it";
    }
}

TEST_F(ChordBookGenerator, PutsTheFamiliarOpenShapeFirst)
{
    struct SCase
    {
        int m_nRoot;
        const wchar_t* m_pszSuffix;
        const char* m_pszShape;
    };
    const SCase cases[] = {
        {0, L"", "x 3 2 0 1 0"},  {7, L"", "3 2 0 0 0 3"},   {4, L"", "0 2 2 1 0 0"},
        {2, L"", "x x 0 2 3 2"},  {9, L"m", "x 0 2 2 1 0"},  {4, L"m", "0 2 2 0 0 0"},
        {4, L"7", "0 2 0 1 0 0"}, {2, L"7", "x x 0 2 1 2"},  {9, L"7", "x 0 2 0 2 0"},
        {0, L"maj7", "x 3 2 0 0 0"}, {2, L"sus4", "x x 0 2 3 3"}, {9, L"sus2", "x 0 2 2 0 0"},
    };
    const CChordBookGenerator generator(m_table, m_shapes);
    for (const SCase& c : cases)
    {
        const std::vector<SVoicing> voicings = generator.FindVoicings(c.m_nRoot, *m_table.FindType(c.m_pszSuffix));
        ASSERT_FALSE(voicings.empty());
        EXPECT_EQ(voicings[0].m_nPosition, 0);
        EXPECT_EQ(Shape(voicings[0]), c.m_pszShape) << theory::kChordBookRoots[c.m_nRoot] << c.m_pszSuffix;
    }
}

TEST_F(ChordBookGenerator, PutsTheCuratedFirstFirstAndTheStandardFormsNext)
{
    const CChordBookGenerator generator(m_table, m_shapes);
    for (const SChordType& type : m_table.GetTypes())
        for (int nRoot = 0; nRoot < 12; ++nRoot)
        {
            const std::vector<SVoicing> voicings = generator.FindVoicings(nRoot, type);
            ASSERT_FALSE(voicings.empty());
            const CNeckShape* pFirst = m_shapes.FindFirst(nRoot, type);
            if (pFirst)
            {
                EXPECT_EQ(NeckOf(voicings[0]), *pFirst) << theory::kChordBookRoots[nRoot] << type.m_strSuffix;
            }
        }
    // C7: the open shape, then the A- and E-shape barres and both shells, up the neck.
    const std::vector<SVoicing> c7 = generator.FindVoicings(0, *m_table.FindType(L"7"));
    std::vector<std::string> shapes;
    for (const SVoicing& voicing : c7)
        shapes.push_back(Shape(voicing));
    EXPECT_EQ(shapes, (std::vector<std::string>{"x 3 2 3 1 0", "x 3 5 3 5 3", "x 3 x 3 5 x", "8 10 8 9 8 8",
                                                "8 x 8 9 8 x"}));
}

TEST_F(ChordBookGenerator, ScoresWithoutTheTableAsAHandWould)
{
    // With no curated shapes, the contorted open shapes no longer lead.
    const CChordShapeTable none(m_table);
    const CChordBookGenerator generator(m_table, none);
    struct SCase
    {
        int m_nRoot;
        const wchar_t* m_pszSuffix;
        const char* m_pszContorted;
    };
    const SCase cases[] = {
        {10, L"", "x 1 0 3 3 1"},     {5, L"7", "1 0 1 2 1 1"}, {5, L"maj7", "1 0 2 2 1 0"},
        {6, L"m", "2 0 4 2 2 2"},     {7, L"m7", "3 1 0 0 3 1"}, {0, L"dim7", "2 0 1 2 1 2"},
    };
    for (const SCase& c : cases)
    {
        const std::vector<SVoicing> voicings = generator.FindVoicings(c.m_nRoot, *m_table.FindType(c.m_pszSuffix));
        ASSERT_FALSE(voicings.empty());
        EXPECT_NE(Shape(voicings[0]), c.m_pszContorted) << theory::kChordBookRoots[c.m_nRoot] << c.m_pszSuffix;
    }
    // The A-shape barre is no longer lost to an open shape three frets away.
    const std::vector<SVoicing> bb = generator.FindVoicings(10, *m_table.FindType(L""));
    EXPECT_EQ(Shape(bb[0]), "x 1 3 3 3 1");
}

TEST_F(ChordBookGenerator, GivesEveryNameThreeVoicingsOfDifferentPitches)
{
    const CChordBookGenerator generator(m_table, m_shapes);
    for (const SChordType& type : m_table.GetTypes())
        for (int nRoot = 0; nRoot < 12; ++nRoot)
        {
            const std::vector<SVoicing> voicings = generator.FindVoicings(nRoot, type);
            ASSERT_GE(voicings.size(), 3u) << theory::kChordBookRoots[nRoot] << type.m_strSuffix;
            bool bRepeats = false;
            for (std::size_t i = 0; i < voicings.size(); ++i)
            {
                bool bRepeat = false;
                for (std::size_t j = 0; j < i; ++j)
                {
                    EXPECT_FALSE(SamePitches(NeckOf(voicings[i]), NeckOf(voicings[j]), theory::StandardGuitar()))
                        << theory::kChordBookRoots[nRoot] << type.m_strSuffix << " " << Shape(voicings[i]);
                    bRepeat = bRepeat || IsOctaveRepeat(NeckOf(voicings[i]), NeckOf(voicings[j]));
                }
                EXPECT_TRUE(bRepeat || !bRepeats) << "an octave repeat before other voicings of "
                                                  << theory::kChordBookRoots[nRoot] << type.m_strSuffix;
                bRepeats = bRepeats || bRepeat;
            }
        }
    // Eb13b9 finds two shapes on the neck: the third repeats the first an octave up.
    const std::vector<SVoicing> eb13b9 = generator.FindVoicings(3, *m_table.FindType(L"13b9"));
    ASSERT_EQ(eb13b9.size(), 3u);
    EXPECT_TRUE(IsOctaveRepeat(NeckOf(eb13b9[2]), NeckOf(eb13b9[0])));
}

TEST_F(ChordBookGenerator, PutsTheNamedBassOfASlashChordLowest)
{
    const CChordBookGenerator generator(m_table, m_shapes);
    for (const SSlashChord& slash : m_shapes.GetSlashChords())
    {
        const std::vector<SVoicing> voicings = generator.FindSlashVoicings(slash);
        ASSERT_GE(voicings.size(), 3u) << std::string(slash.m_strName.begin(), slash.m_strName.end());
        EXPECT_EQ(NeckOf(voicings[0]), slash.m_first);
        for (const SVoicing& voicing : voicings)
        {
            const int nLowest = SoundingPitches(NeckOf(voicing), theory::StandardGuitar()).front();
            EXPECT_EQ(theory::PitchClassOf(nLowest), slash.m_symbol.m_nBassClass) << Shape(voicing);
        }
    }
}

TEST_F(ChordBookGenerator, WriteFileReportsAPathItCannotWrite)
{
    CChordBookGenerator generator(m_table, m_shapes);
    EXPECT_FALSE(generator.WriteFile("no/such/dir/velantro.txt"));
    EXPECT_NE(generator.ErrorStr().find(L"no/such/dir"), std::wstring::npos);
}

} // namespace
