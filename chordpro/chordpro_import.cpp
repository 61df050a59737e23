// SPDX-License-Identifier: MIT
#include "chordpro_import.h"

#include "core/atomic_file.h"
#include "chord.h"
#include "chord_book_line.h"
#include "chord_library.h"
#include "core/file.h"
#include "note_names.h"
#include "pitch_model.h"
#include "core/text_converter.h"

#include <algorithm>

namespace
{

// ChordPro's keywords of a chord definition; every other word is a value.
const wchar_t* const kKeywords[] = {L"base-fret", L"frets", L"fingers", L"keys",
                                    L"copy",      L"copyall", L"display", L"format", L"diagram"};

bool IsBlank(wchar_t ch)
{
    return ch == L' ' || ch == L'\t' || ch == L'\r' || ch == L'\v' || ch == L'\f';
}

std::wstring_view Trim(std::wstring_view str)
{
    while (!str.empty() && IsBlank(str.front()))
        str.remove_prefix(1);
    while (!str.empty() && IsBlank(str.back()))
        str.remove_suffix(1);
    return str;
}

std::wstring Lower(std::wstring_view str)
{
    std::wstring strLower(str);
    for (wchar_t& ch : strLower)
        if (ch >= L'A' && ch <= L'Z')
            ch = static_cast<wchar_t>(ch - L'A' + L'a');
    return strLower;
}

bool IsKeyword(const std::wstring& strWord)
{
    return std::find_if(std::begin(kKeywords), std::end(kKeywords),
                        [&](const wchar_t* pKeyword) { return strWord == pKeyword; }) != std::end(kKeywords);
}

std::vector<std::wstring_view> Words(std::wstring_view str)
{
    std::vector<std::wstring_view> words;
    std::size_t i = 0;
    while (i < str.size())
    {
        while (i < str.size() && IsBlank(str[i]))
            ++i;
        const std::size_t nStart = i;
        while (i < str.size() && !IsBlank(str[i]))
            ++i;
        if (i > nStart)
            words.push_back(str.substr(nStart, i - nStart));
    }
    return words;
}

// A whole number of at most four digits (no fret or base-fret of a neck has more).
bool ParseNumber(std::wstring_view str, std::int32_t& nValue)
{
    if (str.empty() || str.size() > 4)
        return false;
    nValue = 0;
    for (const wchar_t ch : str)
    {
        if (ch < L'0' || ch > L'9')
            return false;
        nValue = nValue * 10 + (ch - L'0');
    }
    return true;
}

std::wstring Quoted(std::wstring_view str)
{
    return L"\"" + std::wstring(str) + L"\"";
}

} // namespace

EChordProLine ParseChordProLine(std::wstring_view strLine, SChordProChord& chord, std::wstring& strWhy)
{
    std::wstring_view strText = Trim(strLine);
    if (strText.empty() || strText.front() != L'{')
        return EChordProLine::Other;
    strText.remove_prefix(1);
    strText = Trim(strText);
    std::size_t nWord = 0;
    while (nWord < strText.size() && strText[nWord] != L':' && strText[nWord] != L'}' && !IsBlank(strText[nWord]))
        ++nWord;
    const std::wstring strDirective = Lower(strText.substr(0, nWord));
    if (strDirective != L"define" && strDirective != L"chord")
        return EChordProLine::Other;

    const std::size_t nClose = strText.find(L'}');
    if (nClose == std::wstring_view::npos)
    {
        strWhy = L"the {" + strDirective + L"} directive has no closing brace";
        return EChordProLine::Malformed;
    }
    if (!Trim(strText.substr(nClose + 1)).empty())
    {
        strWhy = L"text follows the closing brace of the {" + strDirective + L"} directive";
        return EChordProLine::Malformed;
    }
    std::wstring_view strBody = Trim(strText.substr(nWord, nClose - nWord));
    if (!strBody.empty() && strBody.front() == L':')
        strBody = Trim(strBody.substr(1));
    const std::vector<std::wstring_view> words = Words(strBody);
    if (words.empty())
    {
        strWhy = L"the {" + strDirective + L"} directive names no chord";
        return EChordProLine::Malformed;
    }

    SChordProChord result;
    std::wstring_view strName = words[0];
    // The older form writes a colon after the name: {define Ab: base-fret 4 ...}.
    if (strName.size() > 1 && strName.back() == L':')
        strName.remove_suffix(1);
    result.m_strName = strName;
    bool bFrets = false;
    bool bBaseFret = false;
    for (std::size_t i = 1; i < words.size();)
    {
        const std::wstring strKeyword = Lower(words[i]);
        if (!IsKeyword(strKeyword))
        {
            strWhy = Quoted(words[i]) + L" is not a keyword of a chord definition (base-fret, frets, fingers)";
            return EChordProLine::Malformed;
        }
        // base-fret takes one value; the others take every word up to the next keyword.
        std::size_t nEnd = i + 1;
        while (nEnd < words.size() && !IsKeyword(Lower(words[nEnd])) && (strKeyword != L"base-fret" || nEnd == i + 1))
            ++nEnd;
        const std::vector<std::wstring_view> values(words.begin() + static_cast<std::ptrdiff_t>(i + 1),
                                                   words.begin() + static_cast<std::ptrdiff_t>(nEnd));
        if (strKeyword == L"base-fret")
        {
            if (bBaseFret || values.size() != 1 || !ParseNumber(values[0], result.m_nBaseFret) ||
                result.m_nBaseFret < 1)
            {
                strWhy = L"base-fret takes one fret number, 1 or more";
                return EChordProLine::Malformed;
            }
            bBaseFret = true;
        }
        else if (strKeyword == L"frets")
        {
            if (bFrets)
            {
                strWhy = L"frets is given twice";
                return EChordProLine::Malformed;
            }
            bFrets = true;
            for (const std::wstring_view strValue : values)
            {
                std::int32_t nFret = 0;
                if (strValue == L"x" || strValue == L"X" || strValue == L"-" || strValue == L"N" ||
                    strValue == L"-1")
                    nFret = -1;
                else if (!ParseNumber(strValue, nFret))
                {
                    strWhy = L"fret " + Quoted(strValue) + L" is neither a fret number nor x for a muted string";
                    return EChordProLine::Malformed;
                }
                result.m_frets.push_back(nFret);
            }
        }
        else if (strKeyword != L"fingers")
        {
            strWhy = L"the chord book cannot hold " + strKeyword + L" in a chord definition";
            return EChordProLine::Malformed;
        }
        i = nEnd;
    }
    if (!bFrets)
    {
        strWhy = L"no frets: only a chord with its fingering can go into the chord book";
        return EChordProLine::Malformed;
    }
    chord = result;
    return EChordProLine::Chord;
}

bool CChordProImport::ToBookLine(const SChordProChord& chord, std::wstring& strLine, std::wstring& strRoot,
                                 std::wstring& strWhy)
{
    std::wstring strName = chord.m_strName;
    int nPitchClass = 0;
    const std::size_t nRoot = theory::ParseNoteName(strName, nPitchClass);
    if (nRoot == 0)
    {
        strWhy = Quoted(strName) + L" does not start with a root note, A to G";
        return false;
    }
    if (chord.m_frets.size() != CChord::kStringCount)
    {
        strWhy = Quoted(strName) + L" has " + std::to_wstring(chord.m_frets.size()) +
                 L" strings; the chord book holds chords of six strings";
        return false;
    }
    // Positions 0 and 1 sound alike; the book puts shapes at the nut at position 0.
    const std::int32_t nPosition = chord.m_nBaseFret > 1 ? chord.m_nBaseFret : 0;
    const std::wstring strLabel = BaseFretLabel(nPosition);
    // The name an export gives a voicing of its own, NAME(label) or, for a further shape
    // at the same place, NAME(label,n) or NAME(n), is the book's NAME (label).
    const std::size_t nOpen = strName.rfind(L'(');
    if (nOpen != std::wstring::npos && nOpen > 0 && strName.back() == L')')
    {
        const std::wstring strInner = strName.substr(nOpen + 1, strName.size() - nOpen - 2);
        const std::wstring strPrefix = strLabel.empty() ? std::wstring() : strLabel + L",";
        const auto isOrdinal = [](std::wstring_view str) {
            return !str.empty() && str.size() <= 4 && std::all_of(str.begin(), str.end(), [](wchar_t ch) { return ch >= L'0' && ch <= L'9'; });
        };
        if ((!strLabel.empty() && strInner == strLabel) ||
            (strInner.compare(0, strPrefix.size(), strPrefix) == 0 && isOrdinal(std::wstring_view(strInner).substr(strPrefix.size()))))
            strName.resize(nOpen);
    }
    for (const wchar_t ch : strName)
    {
        if (ch == L'(' || ch == L')')
        {
            strWhy = Quoted(chord.m_strName) + L": the chord book reads a parenthesis in a name as its base-fret label";
            return false;
        }
        if (ch == L';')
        {
            strWhy = Quoted(chord.m_strName) + L": a semicolon separates the fields of a chord book line";
            return false;
        }
        if (ch < 0x20 || ch == 0x7f || ch == 0xfffd)
        {
            strWhy = Quoted(chord.m_strName) + L" holds a control character or a byte that is not text";
            return false;
        }
    }

    SChordBookLine line{strName.substr(0, nRoot), LabelledName(strName, nPosition), nPosition, {}};
    for (std::size_t i = 0; i < chord.m_frets.size(); ++i)
    {
        const std::int32_t nFret = chord.m_frets[i];
        const int nSlot = CChord::kStringCount - 1 - static_cast<int>(i);
        if (nFret > CChord::kFretRowCount)
        {
            strWhy = Quoted(chord.m_strName) + L": fret " + std::to_wstring(nFret) + L" on string " +
                     std::to_wstring(nSlot + 1) + L" lies below the five rows of the chord book's diagram";
            return false;
        }
        if (nFret >= 0 && pitch::NoteIndex(pitch::kTuning[nSlot], nFret, nPosition) < 0)
        {
            strWhy = Quoted(chord.m_strName) + L": string " + std::to_wstring(nSlot + 1) +
                     L" would sound above the highest note the chord book plays";
            return false;
        }
        line.m_rows[static_cast<std::size_t>(nSlot)] = nFret;
    }

    strRoot = line.m_strRoot;
    strLine = FormatChordBookLine(line);
    return true;
}

bool CChordProImport::Accept(const SChordProChord& chord, std::wstring& strWhy)
{
    std::wstring strLine;
    std::wstring strRoot;
    if (!ToBookLine(chord, strLine, strRoot, strWhy))
        return false;
    const auto it = std::find(m_roots.begin(), m_roots.end(), strRoot);
    if (it == m_roots.end())
    {
        if (static_cast<int>(m_roots.size()) >= CChordLibrary::MAX_ROOTS)
        {
            strWhy = Quoted(chord.m_strName) + L" would bring root " + strRoot + L"; the chord book holds at most " +
                     std::to_wstring(CChordLibrary::MAX_ROOTS) + L" roots";
            return false;
        }
        m_roots.push_back(strRoot);
        m_rootCounts.push_back(0);
    }
    int& nCount = m_rootCounts[static_cast<std::size_t>(std::find(m_roots.begin(), m_roots.end(), strRoot) - m_roots.begin())];
    if (nCount >= CChordLibrary::MAX_CHORDS_PER_ROOT)
    {
        strWhy = Quoted(chord.m_strName) + L": the chord book holds at most " +
                 std::to_wstring(CChordLibrary::MAX_CHORDS_PER_ROOT) + L" chords under one root, and " + strRoot +
                 L" has them";
        return false;
    }
    ++nCount;
    m_lines.push_back(strLine);
    return true;
}

void CChordProImport::Read(std::string_view strText, const std::wstring& strFileName)
{
    const std::wstring strWide = MultiByteToWide(std::string(strText));
    std::size_t nStart = 0;
    for (int nLine = 1; nStart <= strWide.size(); ++nLine)
    {
        std::size_t nEnd = strWide.find(L'\n', nStart);
        if (nEnd == std::wstring::npos)
            nEnd = strWide.size();
        SChordProChord chord;
        std::wstring strWhy;
        const EChordProLine line = ParseChordProLine(std::wstring_view(strWide).substr(nStart, nEnd - nStart), chord, strWhy);
        if (line == EChordProLine::Malformed || (line == EChordProLine::Chord && !Accept(chord, strWhy)))
            m_errors.push_back(strFileName + L":" + std::to_wstring(nLine) + L": " + strWhy);
        nStart = nEnd + 1;
    }
}

bool CChordProImport::ReadFile(const std::string& strPath, std::wstring& strError)
{
    CFile file;
    std::wstring strWhy;
    if (!file.Open(strPath, strWhy))
    {
        strError = L"cannot read " + MultiByteToWide(strPath) + L": " + strWhy;
        return false;
    }
    std::string strText;
    char buffer[64 * 1024];
    for (std::size_t nRead; (nRead = file.Read(buffer, sizeof buffer)) > 0;)
        strText.append(buffer, nRead);
    Read(strText, MultiByteToWide(strPath));
    return true;
}

std::wstring CChordProImport::GetSummary() const
{
    return std::to_wstring(GetReadCount()) + (GetReadCount() == 1 ? L" chord read, " : L" chords read, ") +
           std::to_wstring(GetRefusedCount()) + L" refused";
}

std::string CChordProImport::GetBookText() const
{
    // Every line ends in a line feed and none is empty: the loader stops at either.
    std::string strText = "# Velantro chord book, imported from ChordPro.\n"
                          "# root;name;position;frets from the low E string to the high E string\n";
    for (const std::wstring& strLine : m_lines)
        strText += WideToUtf8(strLine) + "\n";
    return strText;
}

bool CChordProImport::WriteBook(const std::wstring& strPath, std::wstring& strError) const
{
    return WriteFileAtomically(strPath, GetBookText(), strError);
}
