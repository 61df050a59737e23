// SPDX-License-Identifier: MIT
#include "chord_library.h"

#include "chord.h"
#include "chord_book_text.h"
#include "core/executable_path.h"
#include "core/file.h"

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
    // Hands each complete line that is not skipped to fileLine, with its number (from 1),
    // up to an empty line.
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
            if (m_eState == EState::Keeping && m_strLine.size() + (nEnd - i) > kMaxTextLineLength)
            {
                // Refused unkept, so that a file without line feeds cannot fill the memory.
                if (m_nTooLong++ == 0)
                {
                    m_nFirstTooLong = m_nLine;
                    m_strFirstTooLong = (m_strLine + std::wstring(strPiece.substr(i, kShownStart))).substr(0, kShownStart);
                }
                m_strLine = std::wstring();
                m_eState = EState::Skipping;
            }
            if (m_eState == EState::Keeping)
                m_strLine.append(strPiece.substr(i, nEnd - i));
            if (nFeed == std::wstring_view::npos)
                break;
            m_bSawFeed = true;
            if (m_eState == EState::Keeping && ClassifyChordBookLine(m_strLine) == EChordBookLine::Chord)
                fileLine(std::wstring_view(m_strLine), m_nLine);
            m_strLine.clear();
            m_eState = EState::LineStart;
            ++m_nLine;
            i = nFeed + 1;
        }
    }

    bool HasEnded() const { return m_bEnded; }
    // Lines longer than kMaxTextLineLength, refused; the first one's number and start.
    long GetTooLongCount() const { return m_nTooLong; }
    std::size_t GetFirstTooLongLine() const { return m_nFirstTooLong; }
    const std::wstring& GetFirstTooLongStart() const { return m_strFirstTooLong; }
    bool SawLineFeed() const { return m_bSawFeed; }
    bool SawCarriageReturn() const { return m_bSawReturn; }
    // A line that would have been filed but has no line feed after it.
    bool HoldsUnendedLine() const
    {
        return m_eState == EState::Keeping && ClassifyChordBookLine(m_strLine) == EChordBookLine::Chord;
    }
    // The number (from 1) of the line in progress: after the end, the empty line.
    std::size_t GetLineNumber() const { return m_nLine; }

private:
    enum class EState
    {
        LineStart,
        Keeping,
        Skipping,
    };

    EState m_eState = EState::LineStart;
    std::wstring m_strLine;
    std::size_t m_nLine = 1;
    bool m_bSawFeed = false;
    bool m_bSawReturn = false;
    bool m_bEnded = false;
    static constexpr std::size_t kShownStart = 40;
    long m_nTooLong = 0;
    std::size_t m_nFirstTooLong = 0;
    std::wstring m_strFirstTooLong;
};

} // namespace

CChordLibrary::CChordLibrary() = default;

CChordLibrary::CChordLibrary(const std::filesystem::path& path)
{
    Load(path);
}

CChordLibrary::~CChordLibrary()
{
    Clear();
}

void CChordLibrary::Clear()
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
    m_nRootCount = 0;
}

std::filesystem::path CChordLibrary::GetLibraryPath(const std::filesystem::path& executablePath)
{
    const std::string& strExecutable = executablePath.native();
    const std::size_t nSeparator = strExecutable.find_last_of("/\\");
    const std::string strDirectory =
        nSeparator == std::string::npos ? std::string() : strExecutable.substr(0, nSeparator + 1);
    return strDirectory + "velantro.txt";
}

std::filesystem::path CChordLibrary::GetDefaultPath()
{
    return GetLibraryPath(GetExecutableNativePath());
}

CChordBookLoad CChordLibrary::Load(const std::filesystem::path& path, int nStringCount)
{
    Clear();
    CChordBookLoad load;
    load.path = path;
    CFile file;
    if (!file.Open(path.native(), load.strReason))
    {
        load.eResult = EChordBookLoad::NotOpened;
        return load;
    }

    const auto fileLine = [this, &load, nStringCount](std::wstring_view strLine, std::size_t nLine) {
        CChord* pChord = new CChord(strLine, nStringCount);
        const int r = AddRoot(pChord->GetRoot());
        if (r < 0 || m_nChordCount[r] >= MAX_CHORDS_PER_ROOT)
        {
            if (load.nRefused++ == 0)
            {
                load.nFirstRefusedLine = nLine;
                load.strFirstRefused = strLine;
                load.strRefusal = r < 0 ? std::to_wstring(MAX_ROOTS) + L" roots are held already"
                                        : L"its root holds " + std::to_wstring(MAX_CHORDS_PER_ROOT) + L" chords already";
            }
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

    // A line too long to hold is refused like a line without room.
    if (const long nTooLong = lines.GetTooLongCount(); nTooLong > 0)
    {
        if (load.nRefused == 0 || lines.GetFirstTooLongLine() < load.nFirstRefusedLine)
        {
            load.nFirstRefusedLine = lines.GetFirstTooLongLine();
            load.strFirstRefused = lines.GetFirstTooLongStart() + L"...";
            load.strRefusal = L"longer than " + std::to_wstring(kMaxTextLineLength) + L" characters";
        }
        load.nRefused += nTooLong;
    }
    if (lines.HasEnded())
        load.eStop = EChordBookStop::EmptyLine;
    else if (lines.HoldsUnendedLine())
        load.eStop = EChordBookStop::UnendedLine;
    if (load.eStop != EChordBookStop::EndOfText)
        load.nStopLine = lines.GetLineNumber();

    if (decoder.GetByteCount() > 0 && m_nRootCount == 0)
    {
        load.eResult = EChordBookLoad::NoChordLines;
        if (decoder.GetEncoding() != ETextEncoding::EightBit)
            load.strReason = L"read as UTF-16, ";
        if (!lines.SawLineFeed())
            load.strReason +=
                lines.SawCarriageReturn() ? L"no line feed found, only carriage returns" : L"no line feed found";
        else if (load.eStop == EChordBookStop::EmptyLine)
            load.strReason += L"an empty line ends the reading before any chord line";
        else if (load.eStop == EChordBookStop::UnendedLine)
            load.strReason += L"the last line has no line feed after it";
        else
            load.strReason += L"only comments and blank lines";
        if (decoder.SawZero())
            load.strReason += L", zero bytes cut the text";
    }
    return load;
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
