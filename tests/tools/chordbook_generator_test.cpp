// SPDX-License-Identifier: MIT
#include "chordbook_generator.h"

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

class ChordbookGenerator : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_table.LoadFile(VELANTRO_CHORD_TYPES)) << m_table.ErrorStr();
    }

    // The voicing's frets from the low E string up, as a player writes them.
    static std::string Shape(const SVoicing& voicing)
    {
        std::string strShape;
        for (int nSlot = 5; nSlot >= 0; --nSlot)
            strShape += (strShape.empty() ? "" : " ") +
                        (voicing.m_nNeck[nSlot] < 0 ? std::string("x") : std::to_string(voicing.m_nNeck[nSlot]));
        return strShape;
    }

    CChordTypeTable m_table;
};

TEST_F(ChordbookGenerator, RegeneratesTheShippedChordBook)
{
    const std::filesystem::path out =
        std::filesystem::temp_directory_path() / ("velantro_chordbook_" + std::to_string(::getpid()) + ".txt");
    const std::string strCommand =
        std::string("\"") + CHORDBOOK_GENERATE + "\" \"" + VELANTRO_CHORD_TYPES + "\" \"" + out.string() + "\"";
    ASSERT_EQ(std::system(strCommand.c_str()), 0) << strCommand;
    const std::string strGenerated = ReadFile(out);
    std::filesystem::remove(out);
    const std::string strShipped = ReadFile(VELANTRO_CHORDBOOK);
    ASSERT_FALSE(strGenerated.empty());
    if (strGenerated != strShipped)
    {
        std::size_t nAt = 0;
        while (nAt < strGenerated.size() && nAt < strShipped.size() && strGenerated[nAt] == strShipped[nAt])
            ++nAt;
        const std::size_t nLine = static_cast<std::size_t>(std::count(strShipped.begin(), strShipped.begin() + static_cast<long>(nAt), '\n')) + 1;
        FAIL() << "data/velantro.txt differs from the generator's output from line " << nLine
               << "; rebuild the target chordbook to regenerate it";
    }
}

TEST_F(ChordbookGenerator, PutsTheFamiliarOpenShapeFirst)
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
    const CChordbookGenerator generator(m_table);
    for (const SCase& c : cases)
    {
        const std::vector<SVoicing> voicings = generator.FindVoicings(c.m_nRoot, *m_table.FindType(c.m_pszSuffix));
        ASSERT_FALSE(voicings.empty());
        EXPECT_EQ(voicings[0].m_nPosition, 0);
        EXPECT_EQ(Shape(voicings[0]), c.m_pszShape) << kChordbookRoots[c.m_nRoot] << c.m_pszSuffix;
    }
}

TEST_F(ChordbookGenerator, SpreadsAtLeastThreeVoicingsUpTheNeck)
{
    const CChordbookGenerator generator(m_table);
    for (const wchar_t* pszSuffix : {L"", L"m", L"7", L"m7", L"maj7", L"9", L"13"})
        for (int nRoot = 0; nRoot < 12; ++nRoot)
        {
            const std::vector<SVoicing> voicings = generator.FindVoicings(nRoot, *m_table.FindType(pszSuffix));
            ASSERT_GE(voicings.size(), 3u) << kChordbookRoots[nRoot] << pszSuffix;
            for (std::size_t i = 1; i < voicings.size(); ++i)
                EXPECT_LT(voicings[i - 1].m_nPosition, voicings[i].m_nPosition) << kChordbookRoots[nRoot] << pszSuffix;
        }
}

TEST_F(ChordbookGenerator, WriteFileReportsAPathItCannotWrite)
{
    CChordbookGenerator generator(m_table);
    EXPECT_FALSE(generator.WriteFile("no/such/dir/velantro.txt"));
    EXPECT_NE(generator.ErrorStr().find(L"no/such/dir"), std::wstring::npos);
}

} // namespace
