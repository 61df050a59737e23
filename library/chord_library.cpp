// SPDX-License-Identifier: MIT
#include "chord_library.h"

#include "chord.h"
#include "chord_book_text.h"
#include "core/executable_path.h"
#include "core/file.h"
#include "core/message_box.h"
#include "core/text_converter.h"

#include <cwchar>
#include <string_view>

namespace
{

// Splits text that arrives in pieces into lines, holding only the line in progress:
// a line that is passed over for its first character streams past unkept. Lines end
// with a line feed; an empty line, or the end of the text, ends the reading.
class CLineSplitter
{
public:
    // Hands each complete line that is not skipped to fileLine, up to an empty line.
    template <class FileLine>
    void Feed(std::wstring_view strPiece, FileLine&& fileLine)
    {
        if (!m_bSawReturn && strPiece.find(L'\r') != std::wstring_view::npos)
            m_bSawReturn = true;
        std::size_t i = 0;
        while (i < strPiece.size())
        {
            if (m_eState == EState::LineStart)
            {
                const wchar_t chFirst = strPiece[i];
                if (chFirst == L'\n')
                {
                    m_bSawFeed = true;
                    m_bEnded = true;
                    return;
                }
                m_eState = IsChordBookCommentStart(chFirst) || IsChordBookSkipStart(chFirst) ? EState::Skipping
                                                                                             : EState::Keeping;
            }
            const std::size_t nFeed = strPiece.find(L'\n', i);
            const std::size_t nEnd = nFeed == std::wstring_view::npos ? strPiece.size() : nFeed;
            if (m_eState == EState::Keeping)
                m_strLine.append(strPiece.substr(i, nEnd - i));
            if (nFeed == std::wstring_view::npos)
                break;
            m_bSawFeed = true;
            if (m_eState == EState::Keeping && ClassifyChordBookLine(m_strLine) == EChordBookLine::Chord)
                fileLine(std::wstring_view(m_strLine));
            m_strLine.clear();
            m_eState = EState::LineStart;
            i = nFeed + 1;
        }
    }

    bool HasEnded() const { return m_bEnded; }
    bool SawLineFeed() const { return m_bSawFeed; }
    bool SawCarriageReturn() const { return m_bSawReturn; }
    // A line that would have been filed but has no line feed after it.
    bool HoldsUnendedLine() const
    {
        return m_eState == EState::Keeping && ClassifyChordBookLine(m_strLine) == EChordBookLine::Chord;
    }

private:
    enum class EState
    {
        LineStart,
        Keeping,
        Skipping,
    };

    EState m_eState = EState::LineStart;
    std::wstring m_strLine;
    bool m_bSawFeed = false;
    bool m_bSawReturn = false;
    bool m_bEnded = false;
};

// 1999 as "1,999".
std::wstring FormatCount(long nCount)
{
    std::wstring strDigits = std::to_wstring(nCount);
    for (std::size_t n = strDigits.size(); n > 3; n -= 3)
        strDigits.insert(n - 3, 1, L',');
    return strDigits;
}

// The directory part of an executable's path, up to its last '/' or backslash,
// followed by the chord book's file name.
template <class Char>
std::basic_string<Char> LibraryPathBeside(const std::basic_string<Char>& strExecutablePath)
{
    constexpr std::string_view kFileName = "velantro.txt";
    const Char separators[] = {Char('/'), Char('\\'), Char()};
    const std::size_t nSeparator = strExecutablePath.find_last_of(separators);
    std::basic_string<Char> strPath;
    if (nSeparator != std::basic_string<Char>::npos)
        strPath = strExecutablePath.substr(0, nSeparator + 1);
    for (const char ch : kFileName)
        strPath += Char(ch);
    return strPath;
}

} // namespace

CChordLibrary::CChordLibrary()
{
    Load(GetLibraryPath(GetExecutableNativePath()));
}

CChordLibrary::CChordLibrary(const std::string& strPath)
{
    Load(strPath);
}

CChordLibrary::CChordLibrary(const std::wstring& strPath)
{
    Load(WideToUtf8(strPath));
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
    return LibraryPathBeside(strExecutablePath);
}

std::string CChordLibrary::GetLibraryPath(const std::string& strExecutablePath)
{
    return LibraryPathBeside(strExecutablePath);
}

void CChordLibrary::Load(const std::string& strPath)
{
    // The path as the user reads it; the file is opened by its own bytes.
    const std::wstring strShownPath = L" (" + MultiByteToWide(strPath) + L")";
    CFile file;
    std::wstring strError;
    if (!file.Open(strPath, strError))
    {
        ReportLoadProblem(L"Could not open source file: " + strError + strShownPath);
        return;
    }

    // The first refused line has its own box; the rest are counted for one box at the end.
    long nRefused = 0;
    const auto fileLine = [this, &nRefused](std::wstring_view strLine) {
        CChord* pChord = new CChord(strLine);
        const int r = AddRoot(pChord->GetRoot());
        if (r < 0 || m_nChordCount[r] >= MAX_CHORDS_PER_ROOT)
        {
            if (nRefused++ == 0)
                ReportLoadProblem(L"addchordType failure!");
            delete pChord;
            pChord = nullptr;
        }
        else
        {
            m_pChord[r][m_nChordCount[r]++] = pChord;
        }
    };

    // Each read is parsed as it arrives. Each read ends at its first zero byte (in
    // UTF-16, its first zero character); what follows it in that read is dropped.
    CLineSplitter lines;
    CChordBookDecoder decoder;
    char buffer[CChordBookDecoder::kReadSize];
    while (!lines.HasEnded())
    {
        const std::size_t nRead = file.Read(buffer, sizeof buffer);
        if (nRead == 0)
        {
            lines.Feed(decoder.Flush(), fileLine);
            break;
        }
        lines.Feed(decoder.Decode(buffer, nRead), fileLine);
    }
    file.Close();

    if (nRefused > 1)
    {
        const long nMore = nRefused - 1;
        ReportLoadProblem(L"addchordType failure! (" + FormatCount(nMore) +
                          (nMore == 1 ? L" more line was refused)" : L" more lines were refused)"));
    }
    if (decoder.GetByteCount() > 0 && m_nRootCount == 0)
    {
        std::wstring strWhy;
        if (decoder.GetEncoding() != ETextEncoding::EightBit)
            strWhy = L"read as UTF-16, ";
        if (!lines.SawLineFeed())
            strWhy += lines.SawCarriageReturn() ? L"no line feed found, only carriage returns" : L"no line feed found";
        else if (lines.HasEnded())
            strWhy += L"an empty line ends the reading before any chord line";
        else if (lines.HoldsUnendedLine())
            strWhy += L"the last line has no line feed after it";
        else
            strWhy += L"only comments and blank lines";
        if (decoder.SawZero())
            strWhy += L", zero bytes cut the text";
        ReportLoadProblem(L"No chord lines in source file: " + strWhy + strShownPath);
    }
}

void CChordLibrary::ReportLoadProblem(const std::wstring& strText)
{
    m_strLoadError = strText;
    AfxMessageBox(strText);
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
