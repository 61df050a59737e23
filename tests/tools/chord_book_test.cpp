// SPDX-License-Identifier: MIT
// The chord book that ships: data/velantro.txt against its spelling table and loader.
#include "chord_book_checker.h"

#include "chord.h"
#include "chord_book_line.h"
#include "chord_library.h"
#include "chord_lookup.h"
#include "message_recorder.h"
#include "note_names.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace
{

class ShippedChordBook : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_table.LoadFile(VELANTRO_CHORD_TYPES)) << m_table.ErrorStr();
        ASSERT_TRUE(m_shapes.LoadFile(VELANTRO_CHORD_SHAPES)) << m_shapes.ErrorStr();
        std::ifstream in(VELANTRO_CHORD_BOOK, std::ios::binary);
        ASSERT_TRUE(in) << VELANTRO_CHORD_BOOK;
        std::ostringstream text;
        text << in.rdbuf();
        m_strBook = text.str();
    }

    CChordTypeTable m_table;
    CChordShapeTable m_shapes{m_table};
    std::string m_strBook;
};

TEST_F(ShippedChordBook, EveryLineIsSpelledAndPlayable)
{
    const CChordBookChecker checker(m_table, &m_shapes);
    std::vector<SChordBookProblem> problems = checker.CheckTable();
    const std::vector<SChordBookProblem> bookProblems = checker.CheckFile(m_strBook);
    problems.insert(problems.end(), bookProblems.begin(), bookProblems.end());
    for (const SChordBookProblem& problem : problems)
        ADD_FAILURE() << "velantro.txt " << FormatProblem(problem);
}

TEST_F(ShippedChordBook, LoadsWithoutAMessageAndFilesEveryRootInOrder)
{
    const std::wstring strPath(std::begin(VELANTRO_CHORD_BOOK), std::end(VELANTRO_CHORD_BOOK) - 1);
    CChordLibrary* pLibrary = nullptr;
    {
        const CMessageRecorder messages;
        pLibrary = new CChordLibrary(strPath);
        EXPECT_TRUE(messages.Texts().empty()) << messages.Texts().front();
    }

    const int nRoots = static_cast<int>(std::size(theory::kChordBookRootSpellings));
    ASSERT_EQ(pLibrary->GetRootCount(), nRoots);
    ASSERT_LE(nRoots, CChordLibrary::MAX_ROOTS);
    std::size_t nLines = 0;
    for (char ch : m_strBook)
        nLines += ch == '\n' ? 1 : 0;
    std::size_t nFiled = 0;
    std::size_t nSlash = 0;
    for (int nRoot = 0; nRoot < nRoots; ++nRoot)
    {
        const std::wstring strRoot = pLibrary->GetRootName(nRoot);
        EXPECT_EQ(strRoot, theory::kChordBookRootSpellings[nRoot].m_pszName);
        const int nCount = pLibrary->GetChordCount(strRoot);
        EXPECT_LE(nCount, CChordLibrary::MAX_CHORDS_PER_ROOT);
        nFiled += static_cast<std::size_t>(nCount);

        // Every type of the table is there for every root, under a plain chord symbol.
        std::set<std::wstring> types;
        for (int i = 0; i < nCount; ++i)
        {
            const CChord* pChord = pLibrary->GetChord(strRoot, i);
            const std::wstring strName = WithoutLabel(pChord->GetName());
            SChordSymbol symbol;
            ASSERT_TRUE(theory::ParseChordSymbol(m_table, strName, symbol)) << strRoot << " " << strName;
            EXPECT_EQ(symbol.m_strRoot, strRoot);
            if (symbol.m_nBassClass < 0)
                types.insert(symbol.m_pType->m_strSuffix);
            else if (types.insert(strName).second)
                ++nSlash;
        }
        EXPECT_GE(types.size(), m_table.GetTypes().size()) << strRoot;
        EXPECT_GE(types.size(), 40u) << strRoot;
    }
    EXPECT_GE(nSlash, 50u);
    std::size_t nHeader = 0;
    for (std::size_t nAt = 0; nAt < m_strBook.size() && m_strBook[nAt] == '#'; nAt = m_strBook.find('\n', nAt) + 1)
        ++nHeader;
    EXPECT_EQ(nFiled + nHeader, nLines) << "every line but the header is filed";
    delete pLibrary;
    pLibrary = nullptr;
}

// One name, one entry: each is what `velantro-chord show NAME` shows.
TEST_F(ShippedChordBook, FindsEveryEntryByItsName)
{
    const std::wstring strPath(std::begin(VELANTRO_CHORD_BOOK), std::end(VELANTRO_CHORD_BOOK) - 1);
    const auto pLibrary = std::make_unique<CChordLibrary>(strPath);
    const CChordLookup lookup(*pLibrary);
    for (int r = 0; r < pLibrary->GetRootCount(); ++r)
    {
        const std::wstring strRoot = pLibrary->GetRootName(r);
        for (int i = 0; i < pLibrary->GetChordCount(strRoot); ++i)
        {
            const CChord* pChord = pLibrary->GetChord(strRoot, i);
            const CChordLookup::CResult result = lookup.Find(pChord->GetName());
            if (WithoutLabel(pChord->GetName()) == pChord->GetName())
            {
                // A plain name lists every voicing of the name, this one among them.
                EXPECT_NE(std::find(result.voicings.begin(), result.voicings.end(), pChord), result.voicings.end())
                    << pChord->GetName();
            }
            else
                EXPECT_EQ(result.voicings, std::vector<const CChord*>{pChord}) << pChord->GetName();
        }
    }
}

TEST_F(ShippedChordBook, HoldsTheNamesASongbookWritesUnderEitherSpelling)
{
    const std::wstring strPath(std::begin(VELANTRO_CHORD_BOOK), std::end(VELANTRO_CHORD_BOOK) - 1);
    const auto pLibrary = std::make_unique<CChordLibrary>(strPath); // too large for the stack
    const CChordLibrary& library = *pLibrary;
    auto holds = [&](const std::wstring& strRoot, const std::wstring& strName) {
        for (int i = 0; i < library.GetChordCount(strRoot); ++i)
            if (library.GetChordName(strRoot, i).substr(0, library.GetChordName(strRoot, i).find(L" (")) == strName)
                return true;
        return false;
    };
    // E major writes G#m, B major D#m, F# major A#m; others Db, Abm and C#.
    const std::pair<const wchar_t*, const wchar_t*> names[] = {
        {L"G#", L"G#m"}, {L"D#", L"D#m"}, {L"A#", L"A#m"}, {L"D#", L"D#dim7"}, {L"Db", L"Db"}, {L"Ab", L"Abm"},
        {L"C#", L"C#"},  {L"Gb", L"Gb7"}, {L"Eb", L"Ebm"}, {L"Bb", L"Bb"},     {L"D", L"D/F#"}, {L"A", L"Am/G"},
    };
    for (const auto& [pszRoot, pszName] : names)
        EXPECT_TRUE(holds(pszRoot, pszName)) << pszName;
    // Both spellings give the same shapes to every type; a slash chord stands under the
    // spelling songbooks give it (Ab/C, not G#/B#).
    auto typed = [&](const wchar_t* pszRoot) {
        std::vector<const CChord*> chords;
        for (int i = 0; i < library.GetChordCount(pszRoot); ++i)
        {
            const CChord* pChord = library.GetChord(pszRoot, i);
            SChordSymbol symbol;
            if (theory::ParseChordSymbol(m_table, WithoutLabel(pChord->GetName()), symbol) && symbol.m_strBass.empty())
                chords.push_back(pChord);
        }
        return chords;
    };
    const std::vector<const CChord*> sharp = typed(L"G#");
    const std::vector<const CChord*> flat = typed(L"Ab");
    ASSERT_EQ(sharp.size(), flat.size());
    ASSERT_FALSE(sharp.empty());
    for (std::size_t i = 0; i < sharp.size(); ++i)
        for (int nSlot = 0; nSlot < 6; ++nSlot)
            EXPECT_EQ(sharp[i]->GetFret(nSlot), flat[i]->GetFret(nSlot));
}

} // namespace
