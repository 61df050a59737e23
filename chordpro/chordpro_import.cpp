// SPDX-License-Identifier: MIT
#include "chordpro_import.h"

#include "chord.h"
#include "chord_book_line.h"
#include "chord_book_text.h"
#include "chord_library.h"
#include "chordpro_name.h"
#include "core/atomic_file.h"
#include "core/file.h"
#include "core/text_converter.h"
#include "hand_fingering.h"
#include "instrument.h"
#include "note_names.h"

#include <algorithm>
#include <array>
#include <optional>

namespace
{

// ChordPro's keywords of a chord definition; every other word is a value.
const wchar_t* const kKeywords[] = {L"base-fret", L"frets",  L"fingers", L"keys",   L"copy",
                                    L"copyall",   L"display", L"format", L"diagram"};
// The instrument whose definitions the chord book holds, as ChordPro selects one:
// {define-guitar: ...}; the export writes another's under its own name.
const std::wstring& BookInstrument()
{
    return theory::StandardGuitar().m_strName;
}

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

// A word of a directive: a run of characters up to a blank or the closing brace, or a
// text in double or single quotes, where a backslash takes the next character as it is.
struct SWord
{
    std::wstring m_strText;
    bool m_bQuoted = false;
};

// The words of a directive's body up to its closing brace; nClose is the brace's index
// in strBody, or npos when a quote or the brace is missing.
std::vector<SWord> Words(std::wstring_view strBody, std::size_t& nClose)
{
    std::vector<SWord> words;
    nClose = std::wstring_view::npos;
    std::size_t i = 0;
    while (i < strBody.size())
    {
        const wchar_t ch = strBody[i];
        if (IsBlank(ch))
        {
            ++i;
            continue;
        }
        if (ch == L'}')
        {
            nClose = i;
            return words;
        }
        SWord word;
        if (ch == L'"' || ch == L'\'')
        {
            word.m_bQuoted = true;
            for (++i; i < strBody.size() && strBody[i] != ch; ++i)
            {
                if (strBody[i] == L'\\' && i + 1 < strBody.size())
                    ++i;
                word.m_strText += strBody[i];
            }
            if (i == strBody.size())
                return words;
            ++i;
        }
        else
        {
            while (i < strBody.size() && !IsBlank(strBody[i]) && strBody[i] != L'}')
                word.m_strText += strBody[i++];
        }
        words.push_back(std::move(word));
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

bool IsDigit(wchar_t ch)
{
    return ch >= L'0' && ch <= L'9';
}

// One parenthesised part of a name as the chord book writes it without parentheses:
// "9+" and "+9" are #9, "5b" and "-5" are b5, and a number after a number is added:
// G9(11) is G9add11.
std::wstring UnparenthesisedPart(std::wstring_view strBefore, std::wstring_view strInner)
{
    std::wstring strPart(strInner);
    const auto isNumber = [](std::wstring_view str) {
        return !str.empty() && std::all_of(str.begin(), str.end(), IsDigit);
    };
    if (strInner.size() >= 2)
    {
        const wchar_t chFirst = strInner.front();
        const wchar_t chLast = strInner.back();
        const auto sign = [](wchar_t ch) { return ch == L'+' || ch == L'#' ? L"#" : (ch == L'-' || ch == L'b' ? L"b" : L""); };
        if (isNumber(strInner.substr(0, strInner.size() - 1)) && *sign(chLast))
            strPart = sign(chLast) + std::wstring(strInner.substr(0, strInner.size() - 1));
        else if ((chFirst == L'+' || chFirst == L'-') && isNumber(strInner.substr(1)))
            strPart = sign(chFirst) + std::wstring(strInner.substr(1));
    }
    if (!strBefore.empty() && IsDigit(strBefore.back()) && IsDigit(strPart.front()))
        strPart = L"add" + strPart;
    return strPart;
}

// A name with its parenthesised parts written out, as songbook tools spell extensions:
// C(add9) is Cadd9, G7(b9) G7b9, Am(maj7) Ammaj7, A7(9+) A7#9. A parenthesis that
// pairs with no other stays.
std::wstring WithoutParentheses(std::wstring_view strName)
{
    std::wstring strOut;
    for (std::size_t i = 0; i < strName.size(); ++i)
    {
        const std::size_t nClose = strName.find(L')', i);
        if (strName[i] != L'(' || nClose == std::wstring_view::npos || nClose == i + 1 ||
            strName.substr(i + 1, nClose - i - 1).find(L'(') != std::wstring_view::npos)
        {
            strOut += strName[i];
            continue;
        }
        while (!strOut.empty() && strOut.back() == L' ')
            strOut.pop_back();
        strOut += UnparenthesisedPart(strOut, strName.substr(i + 1, nClose - i - 1));
        i = nClose;
    }
    return strOut;
}

// Why a name cannot go into a chord book line, or empty.
std::wstring NameProblem(const std::wstring& strName)
{
    for (const wchar_t ch : strName)
    {
        if (ch == L';')
            return L"a semicolon separates the fields of a chord book line";
        // Control characters, C1 controls, and what stands for a byte that is not text.
        if (ch < 0x20 || (ch >= 0x7f && ch < 0xa0) || ch == 0xfffd || (ch >= 0xd800 && ch < 0xe000) ||
            ch == 0x2028 || ch == 0x2029)
            return L"it holds a character that is not printable";
    }
    return {};
}

// The fingers a definition gives, where they fit its frets: one per string, a digit or
// a sign of none (0, -, x, X, N), that a hand can hold the shape with. Fingers that do
// not fit are left out, as a reader that knows no fingers leaves them all: the frets
// still say the chord.
std::vector<std::int32_t> FittingFingers(const std::vector<std::wstring>& words, const std::vector<std::int32_t>& frets)
{
    if (words.size() != frets.size())
        return {};
    std::vector<int> fingers;
    for (const std::wstring& strWord : words)
    {
        std::int32_t nFinger = 0;
        if (strWord != L"-" && strWord != L"x" && strWord != L"X" && strWord != L"N" && !ParseNumber(strWord, nFinger))
            return {};
        fingers.push_back(nFinger);
    }
    theory::SHandFingering hand;
    std::wstring strWhy;
    if (!theory::CheckFingering({frets.begin(), frets.end()}, fingers, hand, strWhy))
        return {};
    return {fingers.begin(), fingers.end()};
}

} // namespace

EChordProLine ParseChordProLine(std::wstring_view strLine, SChordProChord& chord, std::wstring& strWhy)
{
    std::wstring_view strText = Trim(strLine);
    if (strText.empty() || strText.front() != L'{')
        return EChordProLine::Other;
    strText = Trim(strText.substr(1));
    std::size_t nWord = 0;
    while (nWord < strText.size() && strText[nWord] != L':' && strText[nWord] != L'}' && !IsBlank(strText[nWord]))
        ++nWord;
    const std::wstring strWord = Lower(strText.substr(0, nWord));
    // A definition for one instrument: {define-ukulele: ...}, or for all but one: -!bass.
    const std::size_t nDash = strWord.find(L'-');
    const std::wstring strDirective = strWord.substr(0, nDash);
    if (strDirective != L"define" && strDirective != L"chord")
        return EChordProLine::Other;
    if (nDash != std::wstring::npos)
    {
        const std::wstring strSelector = strWord.substr(nDash + 1);
        const bool bNot = !strSelector.empty() && strSelector.front() == L'!';
        if ((strSelector.substr(bNot ? 1 : 0) == BookInstrument()) == bNot)
        {
            strWhy = strSelector;
            return EChordProLine::OtherInstrument;
        }
    }

    std::wstring_view strBody = Trim(strText.substr(nWord));
    if (!strBody.empty() && strBody.front() == L':')
        strBody.remove_prefix(1);
    std::size_t nClose = 0;
    const std::vector<SWord> words = Words(strBody, nClose);
    if (nClose == std::wstring_view::npos)
    {
        strWhy = L"the {" + strWord + L"} directive has no closing brace";
        return EChordProLine::Malformed;
    }
    if (!Trim(strBody.substr(nClose + 1)).empty())
    {
        strWhy = L"text follows the closing brace of the {" + strWord + L"} directive";
        return EChordProLine::Malformed;
    }
    if (words.empty())
    {
        strWhy = L"the {" + strWord + L"} directive names no chord";
        return EChordProLine::Malformed;
    }

    SChordProChord result;
    result.m_strName = words[0].m_strText;
    // The older form writes a colon after the name: {define Ab: base-fret 4 ...}.
    if (!words[0].m_bQuoted && result.m_strName.size() > 1 && result.m_strName.back() == L':')
        result.m_strName.pop_back();
    const auto isKeyword = [&](std::size_t i) { return !words[i].m_bQuoted && IsKeyword(Lower(words[i].m_strText)); };
    bool bFrets = false;
    bool bBaseFret = false;
    std::vector<std::wstring> fingerWords;
    for (std::size_t i = 1; i < words.size();)
    {
        const std::wstring strKeyword = Lower(words[i].m_strText);
        if (!isKeyword(i))
        {
            strWhy = Quoted(words[i].m_strText) + L" is not a keyword of a chord definition (base-fret, frets, fingers)";
            return EChordProLine::Malformed;
        }
        // base-fret and display take one value; the others every word up to the next keyword.
        const bool bOneValue = strKeyword == L"base-fret" || strKeyword == L"display";
        std::size_t nEnd = i + 1;
        while (nEnd < words.size() && !isKeyword(nEnd) && (!bOneValue || nEnd == i + 1))
            ++nEnd;
        const std::vector<SWord> values(words.begin() + static_cast<std::ptrdiff_t>(i + 1),
                                        words.begin() + static_cast<std::ptrdiff_t>(nEnd));
        if (strKeyword == L"base-fret")
        {
            if (bBaseFret || values.size() != 1 || !ParseNumber(values[0].m_strText, result.m_nBaseFret) ||
                result.m_nBaseFret < 1 || result.m_nBaseFret > SChordProChord::kMaxBaseFret)
            {
                strWhy = L"base-fret takes one fret number, 1 to " + std::to_wstring(SChordProChord::kMaxBaseFret);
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
            for (const SWord& value : values)
            {
                const std::wstring& strValue = value.m_strText;
                std::int32_t nFret = 0;
                if (strValue == L"x" || strValue == L"X" || strValue == L"-" || strValue == L"N" || strValue == L"-1")
                    nFret = -1;
                else if (!ParseNumber(strValue, nFret))
                {
                    strWhy = L"fret " + Quoted(strValue) + L" is neither a fret number nor x for a muted string";
                    return EChordProLine::Malformed;
                }
                result.m_frets.push_back(nFret);
            }
        }
        else if (strKeyword == L"display")
        {
            if (values.size() != 1 || values[0].m_strText.empty())
            {
                strWhy = L"display takes one name";
                return EChordProLine::Malformed;
            }
            result.m_strDisplay = values[0].m_strText;
        }
        else if (strKeyword == L"fingers")
        {
            for (const SWord& value : values)
                fingerWords.push_back(value.m_strText);
        }
        else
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
    result.m_fingers = FittingFingers(fingerWords, result.m_frets);
    chord = result;
    return EChordProLine::Chord;
}

bool CChordProImport::ToBookLine(const SChordProChord& chord, std::wstring& strLine, std::wstring& strRoot,
                                 std::wstring& strWhy)
{
    const std::wstring strQuoted = Quoted(chord.m_strName) + L": ";
    const SChordProName name = ParseChordProName(chord.m_strName);
    const std::wstring strSymbol = WithoutParentheses(name.m_strSymbol);
    // The root is the note that the name shown starts with.
    const std::wstring& strShown = chord.m_strDisplay.empty() ? strSymbol : chord.m_strDisplay;
    int nPitchClass = 0;
    const std::size_t nRoot = theory::ParseNoteName(strShown, nPitchClass);
    if (nRoot == 0)
    {
        strWhy = strQuoted + L"the name does not start with a root note, A to G";
        return false;
    }
    if (chord.m_frets.size() != CChord::kStringCount)
    {
        strWhy = Quoted(chord.m_strName) + L" has " + std::to_wstring(chord.m_frets.size()) +
                 L" strings; the chord book holds chords of six strings";
        return false;
    }

    // The frets of the neck, by string slot.
    std::array<std::int32_t, CChord::kStringCount> neck{};
    const int nNeckFrets = theory::StandardGuitar().m_nFrets;
    for (std::size_t i = 0; i < chord.m_frets.size(); ++i)
    {
        const std::int32_t nFret = chord.m_frets[i];
        const std::size_t nSlot = CChord::kStringCount - 1 - i;
        neck[nSlot] = NeckFret(nFret, chord.m_nBaseFret);
        if (neck[nSlot] > nNeckFrets)
        {
            strWhy = strQuoted + L"string " + std::to_wstring(nSlot + 1) + L" is stopped at fret " +
                     std::to_wstring(neck[nSlot]) + L", beyond the guitar's " + std::to_wstring(nNeckFrets);
            return false;
        }
    }
    // The position is the name's label when it has one, else the base-fret; a chord whose
    // frets lie below the diagram's rows from there moves up to its lowest fret.
    const auto rowsFit = [&](std::int32_t nPosition) {
        return std::all_of(neck.begin(), neck.end(), [&](std::int32_t nFret) {
            const std::int32_t nRow = DiagramRow(nFret, nPosition);
            return nFret <= 0 || (nRow >= 1 && nRow <= CChord::kFretRowCount);
        });
    };
    std::int32_t nPosition = name.m_nPosition > 0 ? name.m_nPosition : (chord.m_nBaseFret > 1 ? chord.m_nBaseFret : 0);
    if (name.m_nPosition == 0 && !rowsFit(nPosition))
    {
        nPosition = 0;
        for (const std::int32_t nFret : neck)
            if (nFret > 0 && (nPosition == 0 || nFret < nPosition))
                nPosition = nFret;
    }
    if (!rowsFit(nPosition))
    {
        strWhy = strQuoted + (name.m_nPosition > 0 ? L"its frets do not lie in the five rows from fret " +
                                                          std::to_wstring(nPosition) + L" that its name gives"
                                                    : std::wstring(L"its frets span more than the diagram's five rows"));
        return false;
    }

    SChordBookLine line{strShown.substr(0, nRoot), FormedName(LabelledName(strSymbol, nPosition), name.m_strForm),
                        nPosition, {}};
    if (!chord.m_strDisplay.empty())
        line.m_strName = chord.m_strDisplay;
    else if (strSymbol.find_first_of(L"()") != std::wstring::npos)
    {
        strWhy = strQuoted + L"a parenthesis that pairs with no other: the chord book reads one as its base-fret label";
        return false;
    }
    if (const std::wstring strProblem = NameProblem(line.m_strName); !strProblem.empty())
    {
        strWhy = strQuoted + strProblem;
        return false;
    }
    for (std::size_t nSlot = 0; nSlot < neck.size(); ++nSlot)
        line.m_rows[nSlot] = neck[nSlot] < 0 ? -1 : DiagramRow(neck[nSlot], nPosition);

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
    auto it = std::find_if(m_roots.begin(), m_roots.end(), [&](const SRoot& root) { return root.m_strName == strRoot; });
    if (it == m_roots.end())
    {
        if (m_roots.size() >= static_cast<std::size_t>(CChordLibrary::MAX_ROOTS))
        {
            strWhy = Quoted(chord.m_strName) + L" would bring root " + strRoot + L"; the chord book holds at most " +
                     std::to_wstring(CChordLibrary::MAX_ROOTS) + L" roots";
            return false;
        }
        it = m_roots.insert(m_roots.end(), SRoot{strRoot, {}});
    }
    // Once it holds its last root the loader refuses every line: that root keeps the book's
    // last line and no other.
    if (it - m_roots.begin() == CChordLibrary::MAX_ROOTS - 1 && !it->m_lines.empty())
    {
        strWhy = Quoted(chord.m_strName) + L": root " + strRoot + L" is the book's " +
                 std::to_wstring(CChordLibrary::MAX_ROOTS) +
                 L"th, and the chord book reads no line after the one that brings its last root";
        return false;
    }
    if (it->m_lines.size() >= static_cast<std::size_t>(CChordLibrary::MAX_CHORDS_PER_ROOT))
    {
        strWhy = Quoted(chord.m_strName) + L": the chord book holds at most " +
                 std::to_wstring(CChordLibrary::MAX_CHORDS_PER_ROOT) + L" chords under one root, and " + strRoot +
                 L" has them";
        return false;
    }
    it->m_lines.push_back(strLine);
    ++m_nRead;
    return true;
}

void CChordProImport::ReadLine(std::wstring_view strLine, const std::wstring& strPlace)
{
    SChordProChord chord;
    std::wstring strWhy;
    switch (ParseChordProLine(strLine, chord, strWhy))
    {
    case EChordProLine::Other:
        break;
    case EChordProLine::OtherInstrument:
        m_notices.push_back(strPlace + L"a definition for the " + strWhy + L", passed over: the chord book holds the " +
                            BookInstrument() + L"'s");
        break;
    case EChordProLine::Chord:
        if (Accept(chord, strWhy))
            break;
        [[fallthrough]];
    case EChordProLine::Malformed:
        m_errors.push_back(strPlace + strWhy);
        break;
    }
}

// Splits a file's bytes, as they arrive, into lines for ReadLine: decodes them, ends a
// line at a line feed, a carriage return or both, joins a line that ends with a
// backslash to the next, and refuses a line longer than kMaxTextLineLength unkept.
class CChordProImport::CLineReader
{
public:
    CLineReader(CChordProImport& import, const std::wstring& strFileName)
        : m_import(import)
        , m_strFileName(strFileName)
    {
    }

    void Feed(const char* pBytes, std::size_t nLength)
    {
        if (!m_converter)
        {
            // Enough bytes to tell the encoding.
            m_strHead.append(pBytes, nLength);
            if (m_strHead.size() < 4)
                return;
            Start();
            return;
        }
        Take(m_converter->Convert(pBytes, nLength));
    }

    void Finish()
    {
        if (!m_converter)
            Start();
        Take(m_converter->Flush());
        if (!m_strLine.empty() || m_bTooLong || m_bContinued)
            EndLine(false);
    }

private:
    void Start()
    {
        ETextEncoding eEncoding = ETextEncoding::EightBit;
        std::size_t nMark = ReadByteOrderMark(m_strHead.data(), m_strHead.size(), eEncoding);
        // UTF-16 without a mark still shows itself by the zero byte of its first character.
        if (nMark == 0 && m_strHead.size() >= 2 && (m_strHead[0] == 0) != (m_strHead[1] == 0))
            eEncoding = m_strHead[0] == 0 ? ETextEncoding::Utf16Be : ETextEncoding::Utf16Le;
        m_converter.emplace(eEncoding);
        Take(m_converter->Convert(m_strHead.data() + nMark, m_strHead.size() - nMark));
        m_strHead.clear();
    }

    void Take(std::wstring_view strText)
    {
        std::size_t i = 0;
        while (i < strText.size())
        {
            if (m_bAfterReturn && strText[i] == L'\n')
                ++i;
            m_bAfterReturn = false;
            const std::size_t nEnd = std::min(strText.find_first_of(L"\r\n", i), strText.size());
            Append(strText.substr(i, nEnd - i));
            if (nEnd == strText.size())
                break;
            m_bAfterReturn = strText[nEnd] == L'\r';
            EndLine(true);
            i = nEnd + 1;
        }
    }

    void Append(std::wstring_view strPiece)
    {
        if (m_bTooLong)
            return;
        if (m_strLine.size() + strPiece.size() > kMaxTextLineLength)
        {
            m_bTooLong = true;
            m_strLine.clear();
            m_strLine.shrink_to_fit();
            return;
        }
        m_strLine.append(strPiece);
    }

    void EndLine(bool bEnded)
    {
        const std::wstring strPlace = m_strFileName + L":" + std::to_wstring(m_nFirstLine) + L": ";
        ++m_nLine;
        if (m_bTooLong)
            m_import.m_errors.push_back(strPlace + L"the line is longer than " + std::to_wstring(kMaxTextLineLength) +
                                        L" characters: not read");
        else if (bEnded && !m_strLine.empty() && m_strLine.back() == L'\\')
        {
            // Continued: the backslash and the line end part two words.
            m_strLine.back() = L' ';
            m_bContinued = true;
            return;
        }
        else
            m_import.ReadLine(m_strLine, strPlace);
        m_strLine.clear();
        m_bTooLong = false;
        m_bContinued = false;
        m_nFirstLine = m_nLine;
    }

    CChordProImport& m_import;
    const std::wstring& m_strFileName;
    std::string m_strHead;
    std::optional<CTextConverter> m_converter;
    std::wstring m_strLine;
    bool m_bAfterReturn = false;
    bool m_bTooLong = false;
    bool m_bContinued = false;
    int m_nLine = 1;
    int m_nFirstLine = 1;
};

void CChordProImport::Read(std::string_view strBytes, const std::wstring& strFileName)
{
    CLineReader reader(*this, strFileName);
    reader.Feed(strBytes.data(), strBytes.size());
    reader.Finish();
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
    const std::wstring strFileName = MultiByteToWide(strPath);
    CLineReader reader(*this, strFileName);
    char buffer[64 * 1024];
    for (std::size_t nRead; (nRead = file.Read(buffer, sizeof buffer)) > 0;)
        reader.Feed(buffer, nRead);
    reader.Finish();
    return true;
}

bool CChordProImport::ReadStandardStream(const std::wstring& strFileName, std::wstring& strError)
{
    CLineReader reader(*this, strFileName);
    if (!ReadStandardInput([&](const char* pBytes, std::size_t nCount) { reader.Feed(pBytes, nCount); }, strError))
        return false;
    reader.Finish();
    return true;
}

std::vector<std::wstring> CChordProImport::GetLines() const
{
    std::vector<std::wstring> lines;
    for (const SRoot& root : m_roots)
        lines.insert(lines.end(), root.m_lines.begin(), root.m_lines.end());
    return lines;
}

std::wstring CChordProImport::GetSummary() const
{
    std::wstring strSummary = std::to_wstring(GetReadCount()) + (GetReadCount() == 1 ? L" chord read, " : L" chords read, ") +
                              std::to_wstring(GetRefusedCount()) + L" refused";
    if (!m_notices.empty())
        strSummary += L", " + std::to_wstring(m_notices.size()) + L" for other instruments passed over";
    return strSummary;
}

std::string CChordProImport::GetBookText() const
{
    // Every line ends in a line feed and none is empty: the loader stops at either.
    std::string strText = "# Velantro chord book, imported from ChordPro.\n"
                          "# root;name;position;frets from the low E string to the high E string\n";
    for (const std::wstring& strLine : GetLines())
        strText += WideToUtf8(strLine) + "\n";
    return strText;
}

bool CChordProImport::WriteBook(const std::wstring& strPath, std::wstring& strError) const
{
    return WriteFileAtomically(strPath, GetBookText(), strError);
}
