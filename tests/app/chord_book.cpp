// SPDX-License-Identifier: MIT
#include "chord_book.h"

#include "chord_book_text.h"

#include <fstream>
#include <iterator>

bool CChordBook::Read(const std::string& strPath)
{
    std::ifstream file(strPath, std::ios::binary);
    if (!file)
        return false;
    const std::wstring strText =
        DecodeChordBook(std::string{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()});
    m_roots.clear();
    std::size_t nAt = 0;
    for (;;)
    {
        const std::size_t nEnd = strText.find(L'\n', nAt);
        // Reading ends at an empty line or at a last line without its line feed.
        if (nEnd == std::wstring::npos)
            break;
        const std::wstring strLine = strText.substr(nAt, nEnd - nAt);
        nAt = nEnd + 1;
        const EChordBookLine eLine = ClassifyChordBookLine(strLine);
        if (eLine == EChordBookLine::End)
            break;
        if (eLine != EChordBookLine::Chord)
            continue;
        const CChord chord(strLine);
        Root* pRoot = nullptr;
        for (Root& root : m_roots)
            if (root.m_strName == chord.GetRoot())
                pRoot = &root;
        if (!pRoot)
            pRoot = &m_roots.emplace_back(Root{chord.GetRoot(), {}});
        pRoot->m_chords.push_back(chord);
    }
    return true;
}

std::string Narrow(const std::wstring& str)
{
    std::string strResult;
    for (const wchar_t c : str)
        strResult.push_back(c < 128 ? static_cast<char>(c) : '?');
    return strResult;
}

bool AllSounding(const CChord& chord)
{
    for (int nSlot = 0; nSlot < CChord::kStringCount; ++nSlot)
        if (chord.GetFret(nSlot) < 0)
            return false;
    return true;
}
