// SPDX-License-Identifier: MIT
#include "chord_book.h"

#include <fstream>
#include <iterator>

bool CChordBook::Read(const std::string& strPath)
{
    std::ifstream file(strPath, std::ios::binary);
    if (!file)
        return false;
    const std::string strText{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    m_roots.clear();
    std::size_t nAt = 0;
    for (;;)
    {
        const std::size_t nEnd = strText.find('\n', nAt);
        // Reading ends at an empty line or at a last line without its line feed.
        if (nEnd == std::string::npos || nEnd == nAt)
            break;
        const std::string strLine = strText.substr(nAt, nEnd - nAt);
        nAt = nEnd + 1;
        if (strLine[0] == '#' || strLine[0] == ' ' || strLine.size() == 1)
            continue;
        const CChord chord(std::wstring(strLine.begin(), strLine.end()));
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

const CChordBook::Root* CChordBook::Find(const std::wstring& strRoot) const
{
    for (const Root& root : m_roots)
        if (root.m_strName == strRoot)
            return &root;
    return nullptr;
}

std::string Narrow(const std::wstring& str)
{
    std::string strResult;
    for (const wchar_t c : str)
        strResult.push_back(c < 128 ? static_cast<char>(c) : '?');
    return strResult;
}
