// SPDX-License-Identifier: MIT
// velantro-chord check BOOK: every line of a chord book that the window's loader reads
// otherwise than it looks, with its line number.
#include "command.h"

#include "chord.h"
#include "chord_book_line.h"
#include "chord_book_text.h"
#include "chord_library.h"
#include "chord_notes.h"
#include "chord_symbol.h"
#include "chord_type_table.h"
#include "chord_types_text.h"
#include "core/file.h"
#include "core/text_converter.h"
#include "fingering.h"

#include <algorithm>
#include <cwchar>
#include <map>

namespace
{

// One line that reads otherwise than it looks.
struct SFinding
{
    int m_nLine = 0;
    std::wstring m_strText;
};

std::wstring Plural(long nCount, const wchar_t* pszOne, const wchar_t* pszMany)
{
    return std::to_wstring(nCount) + L" " + (nCount == 1 ? pszOne : pszMany);
}

std::wstring_view TrimToken(std::wstring_view str)
{
    while (!str.empty() && std::iswspace(str.front()))
        str.remove_prefix(1);
    while (!str.empty() && std::iswspace(str.back()))
        str.remove_suffix(1);
    return str;
}

// Whether a field is what the loader reads of it: an integer with an optional sign.
bool ReadsAsWritten(std::wstring_view strToken)
{
    std::wstring_view str = TrimToken(strToken);
    if (!str.empty() && (str.front() == L'-' || str.front() == L'+'))
        str.remove_prefix(1);
    return !str.empty() && std::all_of(str.begin(), str.end(), [](wchar_t ch) { return ch >= L'0' && ch <= L'9'; });
}

// Follows the loader through a chord book's bytes, read by read, as the loader takes
// them, and notes each line that it reads otherwise than an editor shows it.
class CBookCheck
{
public:
    CBookCheck() { m_types.Parse(GetChordTypesText()); }

    // One read of the loader's size.
    void Feed(const char* pBytes, std::size_t nLength)
    {
        const std::wstring strPiece = m_decoder.Decode(pBytes, nLength);
        const int nFeedsBefore = m_nFeeds;
        m_nFeeds += RawLineFeeds(pBytes, nLength);
        m_bEndsWithFeed = EndsWithFeed(pBytes, nLength);
        const int nKept = Take(strPiece, nFeedsBefore);
        if (m_decoder.CutLastRead() && !m_bEnded)
        {
            const int nDropped = m_nFeeds - nFeedsBefore - nKept;
            Report(nFeedsBefore + nKept + 1,
                   L"a zero byte ends the text of its " + std::to_wstring(CChordBookDecoder::kReadSize) +
                       L"-byte read: the loader drops the rest of that read" +
                       (nDropped > 0 ? L", " + Plural(nDropped, L"line end", L"line ends") + L" with it" : L""));
        }
    }

    // Ends the book; the findings in line order.
    std::vector<SFinding> Finish()
    {
        Take(m_decoder.Flush(), m_nFeeds);
        const int nLines = m_nFeeds + (m_bEndsWithFeed || m_decoder.GetByteCount() == 0 ? 0 : 1);
        if (m_bEnded && nLines > m_nEndLine)
            Report(m_nEndLine, L"an empty line ends the book: the loader reads none of the " +
                                   Plural(nLines - m_nEndLine, L"line", L"lines") + L" after it");
        else if (!m_bEnded && !m_bTooLong && ClassifyChordBookLine(m_strLine) == EChordBookLine::Chord)
            Report(m_nLineStart, L"the last line has no line feed after it: the loader drops it");
        std::stable_sort(m_findings.begin(), m_findings.end(),
                         [](const SFinding& a, const SFinding& b) { return a.m_nLine < b.m_nLine; });
        return m_findings;
    }

private:
    // The line feeds of a read's bytes, which the file's line numbers count.
    int RawLineFeeds(const char* pBytes, std::size_t nLength) const
    {
        int nFeeds = 0;
        for (std::size_t i = 0; i < nLength; i += Step())
            nFeeds += IsFeedAt(pBytes, nLength, i) ? 1 : 0;
        return nFeeds;
    }
    bool EndsWithFeed(const char* pBytes, std::size_t nLength) const
    {
        return nLength >= Step() && IsFeedAt(pBytes, nLength, nLength - Step());
    }
    std::size_t Step() const { return m_decoder.GetEncoding() == ETextEncoding::EightBit ? 1 : 2; }
    bool IsFeedAt(const char* pBytes, std::size_t nLength, std::size_t i) const
    {
        switch (m_decoder.GetEncoding())
        {
        case ETextEncoding::Utf16Le:
            return i + 1 < nLength && pBytes[i] == '\n' && pBytes[i + 1] == 0;
        case ETextEncoding::Utf16Be:
            return i + 1 < nLength && pBytes[i] == 0 && pBytes[i + 1] == '\n';
        case ETextEncoding::EightBit:
            break;
        }
        return pBytes[i] == '\n';
    }

    // Splits a read's text into the loader's lines; the count of line feeds it held. The
    // n-th line feed of a read's text is the n-th of its bytes, as the text is their start.
    int Take(std::wstring_view strPiece, int nFeedsBefore)
    {
        int nKept = 0;
        std::size_t i = 0;
        while (i < strPiece.size() && !m_bEnded)
        {
            const std::size_t nFeed = std::min(strPiece.find(L'\n', i), strPiece.size());
            if (!m_bTooLong && m_strLine.size() + (nFeed - i) > kMaxTextLineLength)
            {
                m_bTooLong = true;
                m_strLine = std::wstring();
            }
            if (!m_bTooLong)
                m_strLine.append(strPiece.substr(i, nFeed - i));
            if (nFeed == strPiece.size())
                break;
            ++nKept;
            TakeLine();
            m_nLineStart = nFeedsBefore + nKept + 1;
            i = nFeed + 1;
        }
        return nKept;
    }

    void TakeLine()
    {
        const std::wstring strLine = std::move(m_strLine);
        m_strLine.clear();
        const bool bTooLong = m_bTooLong;
        m_bTooLong = false;
        if (bTooLong)
        {
            Report(m_nLineStart, L"longer than " + std::to_wstring(kMaxTextLineLength) +
                                     L" characters: the loader refuses it");
            return;
        }
        switch (ClassifyChordBookLine(strLine))
        {
        case EChordBookLine::End:
            m_bEnded = true;
            m_nEndLine = m_nLineStart;
            break;
        case EChordBookLine::Comment:
            break;
        case EChordBookLine::Skipped:
            if (strLine.size() == 1 && strLine != L"\r")
                Report(m_nLineStart, L"a line of one character: the loader skips it");
            else if (strLine.size() > 1 && strLine.find(L';') != std::wstring::npos)
                Report(m_nLineStart, L"starts with a blank: the loader skips it");
            break;
        case EChordBookLine::Chord:
            CheckChord(strLine);
            break;
        }
    }

    void CheckChord(const std::wstring& strLine)
    {
        const std::size_t nSemicolons = static_cast<std::size_t>(std::count(strLine.begin(), strLine.end(), L';'));
        if (nSemicolons < 3)
            Report(m_nLineStart, L"holds " + Plural(static_cast<long>(nSemicolons), L"semicolon", L"semicolons") +
                                     L" of three: the loader reads the missing fields as empty and 0");
        const CChord chord(strLine);
        if (nSemicolons >= 3)
        {
            std::size_t nField = 0;
            for (int n = 0; n < 2; ++n)
                nField = strLine.find(L';', nField) + 1;
            const std::size_t nFrets = strLine.find(L';', nField);
            const std::wstring strPosition = strLine.substr(nField, nFrets - nField);
            if (!ReadsAsWritten(strPosition))
                Report(m_nLineStart, L"position \"" + std::wstring(TrimToken(strPosition)) + L"\" reads as " +
                                         std::to_wstring(chord.GetPosition()));
            CheckFrets(std::wstring_view(strLine).substr(nFrets + 1), chord);
        }
        for (int nSlot = 0; nSlot < CChord::kStringCount; ++nSlot)
            if (chord.GetFret(nSlot) > CChord::kFretRowCount)
                Report(m_nLineStart, L"string " + std::to_wstring(nSlot + 1) + L" is stopped on row " +
                                         std::to_wstring(chord.GetFret(nSlot)) + L", below the diagram's " +
                                         std::to_wstring(CChord::kFretRowCount) + L" rows");
        if (!File(chord))
            return;

        const auto [it, bNew] = m_names.emplace(chord.GetRoot() + L";" + chord.GetName(), m_nLineStart);
        if (!bNew)
            Report(m_nLineStart, L"the same name as line " + std::to_wstring(it->second) +
                                     L": the chord list shows the two alike");
        SChordSymbol symbol;
        if (theory::ParseChordSymbol(m_types, WithoutLabel(chord.GetName()), symbol) && symbol.m_strRoot == chord.GetRoot())
            for (const SNoteProblem& problem : CheckChordNotes(symbol, SoundedNotes(FingeringOf(chord))))
                Report(m_nLineStart, L"wrong notes for " + chord.GetName() + L": " + problem.m_strDetail);
    }

    void CheckFrets(std::wstring_view strFrets, const CChord& chord)
    {
        std::vector<std::wstring_view> tokens;
        for (std::size_t nStart = 0;;)
        {
            const std::size_t nComma = strFrets.find(L',', nStart);
            tokens.push_back(strFrets.substr(nStart, nComma == std::wstring_view::npos ? nComma : nComma - nStart));
            if (nComma == std::wstring_view::npos)
                break;
            nStart = nComma + 1;
        }
        const auto count = static_cast<std::size_t>(CChord::kStringCount);
        if (tokens.size() > count)
            Report(m_nLineStart, Plural(static_cast<long>(tokens.size()), L"fret", L"frets") +
                                     L": the loader reads the first six");
        else if (tokens.size() < count)
            Report(m_nLineStart, L"only " + Plural(static_cast<long>(tokens.size()), L"fret", L"frets") +
                                     L": the last lands on the high E string, and the strings before it read 0 (open)");
        for (std::size_t i = 0; i < std::min(tokens.size(), count); ++i)
        {
            if (ReadsAsWritten(tokens[i]))
                continue;
            const int nSlot = CChord::kStringCount - 1 - static_cast<int>(i);
            const std::wstring strToken(TrimToken(tokens[i]));
            const std::wstring strString = L"string " + std::to_wstring(nSlot + 1) + L": ";
            if (strToken == L"x" || strToken == L"X")
                Report(m_nLineStart, strString + L"x reads as an open string (0); -1 mutes a string");
            else
                Report(m_nLineStart, strString + L"fret \"" + strToken + L"\" reads as " +
                                         std::to_wstring(chord.GetFret(nSlot)));
        }
    }

    // Files the chord as the loader does; false, with a finding, when the loader refuses it.
    bool File(const CChord& chord)
    {
        if (m_counts.size() >= static_cast<std::size_t>(CChordLibrary::MAX_ROOTS))
        {
            Report(m_nLineStart, L"refused: the loader holds " + std::to_wstring(CChordLibrary::MAX_ROOTS) +
                                     L" roots and reads no line after the one that brought the last");
            return false;
        }
        const auto it = std::find_if(m_counts.begin(), m_counts.end(),
                                     [&](const auto& root) { return std::wcscmp(root.first.c_str(), chord.GetRoot().c_str()) == 0; });
        if (it == m_counts.end())
        {
            m_counts.emplace_back(chord.GetRoot(), 1);
            return true;
        }
        if (it->second >= CChordLibrary::MAX_CHORDS_PER_ROOT)
        {
            Report(m_nLineStart, L"refused: root " + chord.GetRoot() + L" holds " +
                                     std::to_wstring(CChordLibrary::MAX_CHORDS_PER_ROOT) + L" chords, as many as the loader keeps");
            return false;
        }
        ++it->second;
        return true;
    }

    void Report(int nLine, std::wstring strText) { m_findings.push_back({nLine, std::move(strText)}); }

    CChordTypeTable m_types;
    CChordBookDecoder m_decoder;
    std::wstring m_strLine;
    bool m_bTooLong = false;
    bool m_bEnded = false;
    bool m_bEndsWithFeed = false;
    int m_nFeeds = 0;
    int m_nLineStart = 1;
    int m_nEndLine = 0;
    std::vector<std::pair<std::wstring, int>> m_counts; // chords filed under each root
    std::map<std::wstring, int> m_names;                // root and name, to their first line
    std::vector<SFinding> m_findings;
};

class CCheckCommand final : public CCommand
{
public:
    CLI::App* AddTo(CLI::App& app) override
    {
        CLI::App* pCommand = app.add_subcommand(
            "check", "Report every line of a chord book that the window reads otherwise than it looks, with its "
                     "line number; exit status 1 when there is one");
        pCommand->add_option("BOOK", m_strBook, "The chord book to check, e.g. velantro.txt, or - for standard input")
            ->required();
        return pCommand;
    }

    CCommandResult Run(CCommandContext& context) override
    {
        CBookCheck check;
        std::wstring strError;
        const bool bStandardInput = m_strBook == kStandardStream;
        if (bStandardInput)
        {
            // Fed in the loader's own reads, so that a zero byte cuts what it would cut.
            std::string strPending;
            const auto feed = [&](const char* pBytes, std::size_t nCount) {
                strPending.append(pBytes, nCount);
                std::size_t nAt = 0;
                for (; strPending.size() - nAt >= CChordBookDecoder::kReadSize; nAt += CChordBookDecoder::kReadSize)
                    check.Feed(strPending.data() + nAt, CChordBookDecoder::kReadSize);
                strPending.erase(0, nAt);
            };
            if (!ReadStandardInput(feed, strError))
                return CCommandResult::Failure(WideToUtf8(strError));
            if (!strPending.empty())
                check.Feed(strPending.data(), strPending.size());
        }
        else
        {
            CFile file;
            if (!file.Open(m_strBook, strError))
                return CCommandResult::Failure("cannot read " + m_strBook + ": " + WideToUtf8(strError));
            char buffer[CChordBookDecoder::kReadSize];
            for (std::size_t nRead; (nRead = file.Read(buffer, sizeof buffer)) > 0;)
                check.Feed(buffer, nRead);
        }
        const std::string strBook = bStandardInput ? "standard input" : m_strBook;
        const std::vector<SFinding> findings = check.Finish();
        for (const SFinding& finding : findings)
            context.Out() << strBook << ':' << finding.m_nLine << ": " << WideToUtf8(finding.m_strText) << '\n';
        if (findings.empty())
            return {};
        context.Out().flush();
        return CCommandResult::Failure(strBook + ": " + WideToUtf8(Plural(static_cast<long>(findings.size()), L"finding", L"findings")));
    }

private:
    std::string m_strBook;
};

const CCommandRegistration registration(80, [] { return std::make_unique<CCheckCommand>(); });

} // namespace
