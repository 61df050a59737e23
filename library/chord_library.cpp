// SPDX-License-Identifier: MIT
#include "chord_library.h"

#include "chord.h"
#include "executable_path.h"
#include "file.h"
#include "message_box.h"
#include "text_converter.h"

#include <cstring>
#include <cwchar>

namespace
{
constexpr std::size_t kReadSize = 4096;
}

CChordLibrary::CChordLibrary()
{
    Load(GetLibraryPath(GetExecutablePath()));
}

CChordLibrary::CChordLibrary(const std::wstring& strPath)
{
    Load(strPath);
}

CChordLibrary::~CChordLibrary()
{
    for (int r = m_nRootCount - 1; r >= 0; --r)
    {
        while (m_nChordCount[r] > 0)
        {
            CChord*& pChord = m_pChord[r][--m_nChordCount[r]];
            delete pChord;
            pChord = nullptr;
        }
    }
}

std::wstring CChordLibrary::GetLibraryPath(const std::wstring& strExecutablePath)
{
    const std::size_t nSeparator = strExecutablePath.find_last_of(L"/\\");
    const std::wstring strDirectory =
        nSeparator == std::wstring::npos ? std::wstring() : strExecutablePath.substr(0, nSeparator + 1);
    return strDirectory + L"velantro.txt";
}

void CChordLibrary::Load(const std::wstring& strPath)
{
    CFile file;
    std::wstring strError;
    if (!file.Open(strPath, strError))
    {
        AfxMessageBox(L"Could not open source file: " + strError);
        return;
    }

    // Each read ends at its first zero byte; what follows it in that read is dropped.
    std::wstring strText;
    CTextConverter converter;
    char buffer[kReadSize];
    for (;;)
    {
        const std::size_t nRead = file.Read(buffer, sizeof buffer);
        if (nRead == 0)
            break;
        const void* pZero = std::memchr(buffer, 0, nRead);
        const std::size_t nLength = pZero ? static_cast<std::size_t>(static_cast<const char*>(pZero) - buffer) : nRead;
        strText += converter.Convert(buffer, nLength);
        if (pZero)
            strText += converter.Flush();
    }
    strText += converter.Flush();
    file.Close();

    // Walks the text line by line; a line feed at the start of what is left (an empty
    // line) or no further line feed ends the reading.
    std::size_t nStart = 0;
    for (;;)
    {
        const std::size_t nFeed = strText.find(L'\n', nStart);
        if (nFeed == std::wstring::npos || nFeed == nStart)
            break;
        const std::size_t n = nFeed - nStart;
        const wchar_t chFirst = strText[nStart];
        if (chFirst != L'#' && chFirst != L' ' && n != 1)
        {
            CChord* pChord = new CChord(std::wstring_view(strText).substr(nStart, n));
            const int r = AddRoot(pChord->GetRoot());
            if (r < 0 || m_nChordCount[r] >= MAX_CHORDS_PER_ROOT)
            {
                AfxMessageBox(L"addchordType failure!");
                delete pChord;
                pChord = nullptr;
            }
            else
            {
                m_pChord[r][m_nChordCount[r]++] = pChord;
            }
        }
        nStart = nFeed + 1;
    }
}

int CChordLibrary::AddRoot(const std::wstring& strRoot)
{
    if (m_nRootCount >= MAX_ROOTS)
        return -1;
    const int r = FindRoot(strRoot);
    if (r >= 0)
        return r;
    m_strRoot[m_nRootCount] = strRoot;
    m_nChordCount[m_nRootCount] = 0;
    return m_nRootCount++;
}

int CChordLibrary::FindRoot(const std::wstring& strRoot) const
{
    for (int r = 0; r < m_nRootCount; ++r)
    {
        if (std::wcscmp(m_strRoot[r].c_str(), strRoot.c_str()) == 0)
            return r;
    }
    return -1;
}

int CChordLibrary::GetRootCount() const
{
    return m_nRootCount;
}

std::wstring CChordLibrary::GetRootName(int nIndex) const
{
    return nIndex >= 0 && nIndex < m_nRootCount ? m_strRoot[nIndex] : std::wstring();
}

int CChordLibrary::GetChordCount(const std::wstring& strRoot) const
{
    const int r = FindRoot(strRoot);
    return r < 0 ? -1 : m_nChordCount[r];
}

std::wstring CChordLibrary::GetChordName(const std::wstring& strRoot, int nIndex) const
{
    const CChord* pChord = Find(strRoot, nIndex);
    return pChord ? pChord->GetName() : std::wstring();
}

CChord* CChordLibrary::GetChord(const std::wstring& strRoot, int nIndex) const
{
    return Find(strRoot, nIndex);
}

// The entry at nIndex of the root, or null for an unknown root or an index outside
// its entries.
CChord* CChordLibrary::Find(const std::wstring& strRoot, int nIndex) const
{
    const int r = FindRoot(strRoot);
    if (r < 0 || nIndex < 0 || nIndex >= m_nChordCount[r])
        return nullptr;
    return m_pChord[r][nIndex];
}
