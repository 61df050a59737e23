// SPDX-License-Identifier: MIT
// The chord book that ships: data/velantro.txt against its spelling table and loader.
#include "chordbook_checker.h"

#include "chord.h"
#include "chord_library.h"
#include "message_recorder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace
{

class ShippedChordbook : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_table.LoadFile(VELANTRO_CHORD_TYPES)) << m_table.ErrorStr();
        std::ifstream in(VELANTRO_CHORDBOOK, std::ios::binary);
        ASSERT_TRUE(in) << VELANTRO_CHORDBOOK;
        std::ostringstream text;
        text << in.rdbuf();
        m_strBook = text.str();
    }

    CChordTypeTable m_table;
    std::string m_strBook;
};

TEST_F(ShippedChordbook, EveryLineIsSpelledAndPlayable)
{
    const CChordbookChecker checker(m_table);
    std::vector<SChordbookProblem> problems = checker.CheckTable();
    const std::vector<SChordbookProblem> bookProblems = checker.CheckFile(m_strBook);
    problems.insert(problems.end(), bookProblems.begin(), bookProblems.end());
    for (const SChordbookProblem& problem : problems)
        ADD_FAILURE() << "velantro.txt " << FormatProblem(problem);
}

TEST_F(ShippedChordbook, LoadsWithoutAMessageAndFilesEveryRootInOrder)
{
    const std::wstring strPath(std::begin(VELANTRO_CHORDBOOK), std::end(VELANTRO_CHORDBOOK) - 1);
    CChordLibrary* pLibrary = nullptr;
    {
        const CMessageRecorder messages;
        pLibrary = new CChordLibrary(strPath);
        EXPECT_TRUE(messages.Texts().empty()) << messages.Texts().front();
    }

    const int nRoots = static_cast<int>(std::size(kChordbookRoots));
    ASSERT_EQ(pLibrary->GetRootCount(), nRoots);
    std::size_t nLines = 0;
    for (char ch : m_strBook)
        nLines += ch == '\n' ? 1 : 0;
    std::size_t nFiled = 0;
    for (int nRoot = 0; nRoot < nRoots; ++nRoot)
    {
        const std::wstring strRoot = pLibrary->GetRootName(nRoot);
        EXPECT_EQ(strRoot, kChordbookRoots[nRoot]);
        const int nCount = pLibrary->GetChordCount(strRoot);
        EXPECT_LE(nCount, CChordLibrary::MAX_CHORDS_PER_ROOT);
        nFiled += static_cast<std::size_t>(nCount);

        // Every type of the table is there for every root.
        std::set<std::wstring> types;
        for (int i = 0; i < nCount; ++i)
        {
            const CChord* pChord = pLibrary->GetChord(strRoot, i);
            std::wstring strSuffix = pChord->GetName().substr(strRoot.size());
            if (pChord->GetPosition() > 0)
                strSuffix.resize(strSuffix.find(L" ("));
            types.insert(strSuffix);
        }
        EXPECT_EQ(types.size(), m_table.GetTypes().size()) << strRoot;
        EXPECT_GE(types.size(), 40u) << strRoot;
    }
    std::size_t nHeader = 0;
    for (std::size_t nAt = 0; nAt < m_strBook.size() && m_strBook[nAt] == '#'; nAt = m_strBook.find('\n', nAt) + 1)
        ++nHeader;
    EXPECT_EQ(nFiled + nHeader, nLines) << "every line but the header is filed";
    delete pLibrary;
    pLibrary = nullptr;
}

} // namespace
