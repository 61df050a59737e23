// SPDX-License-Identifier: MIT
#include "chord.h"

#include "chord_book_line.h"

#include <limits>

namespace
{

using Index = std::wstring_view::size_type;

// Index of the first occurrence of ch, or -1.
long Find(std::wstring_view str, wchar_t ch)
{
    const Index n = str.find(ch);
    return n == std::wstring_view::npos ? -1 : static_cast<long>(n);
}

// The first n characters; n = -1 (separator not found) gives the empty text.
std::wstring_view Left(std::wstring_view str, long n)
{
    return n <= 0 ? std::wstring_view() : str.substr(0, static_cast<Index>(n));
}

// The text after position p; p = -1 leaves the text as it is.
std::wstring_view After(std::wstring_view str, long p)
{
    return p < 0 ? str : str.substr(static_cast<Index>(p) + 1);
}

// White space as the C locale knows it, whatever locale the process runs in.
bool IsSpace(wchar_t ch)
{
    return ch == L' ' || (ch >= L'\t' && ch <= L'\r');
}

// The leading integer of a token: white space, an optional sign, then digits up to
// the first non-digit; no digits give 0. Values beyond 32 bits saturate.
std::int32_t ToInteger(std::wstring_view str)
{
    constexpr std::int64_t kMax = std::numeric_limits<std::int32_t>::max();
    constexpr std::int64_t kMin = std::numeric_limits<std::int32_t>::min();
    Index i = 0;
    while (i < str.size() && IsSpace(str[i]))
        ++i;
    bool bNegative = false;
    if (i < str.size() && (str[i] == L'+' || str[i] == L'-'))
        bNegative = str[i++] == L'-';
    std::int64_t nValue = 0;
    for (; i < str.size() && str[i] >= L'0' && str[i] <= L'9'; ++i)
    {
        nValue = nValue * 10 + (str[i] - L'0');
        if (nValue > kMax + 1)
            nValue = kMax + 1;
    }
    if (bNegative)
        nValue = -nValue;
    return static_cast<std::int32_t>(nValue < kMin ? kMin : nValue > kMax ? kMax : nValue);
}

// Takes the token before the next separator from rest and advances rest past it.
std::wstring_view NextToken(std::wstring_view& strRest, wchar_t chSeparator)
{
    const long n = Find(strRest, chSeparator);
    const std::wstring_view strToken = Left(strRest, n);
    strRest = After(strRest, n);
    return strToken;
}

} // namespace

CChord::CChord(std::wstring_view strLine)
{
    Parse(strLine);
}

CChord::CChord(std::wstring_view strLine, int nStringCount)
    : m_nStringCount(nStringCount)
{
    Parse(strLine);
}

CChord::~CChord() = default;

std::wstring CChord::GetRoot() const { return m_strRoot; }
std::wstring CChord::GetName() const { return m_strName; }
std::wstring CChord::GetLabel() const { return m_strLabel; }
std::int32_t CChord::GetPosition() const { return m_nPosition; }
std::int32_t CChord::GetFret(int nSlot) const { return m_nFret[nSlot]; }

void CChord::Parse(std::wstring_view strLine)
{
    std::wstring_view strRest = strLine;
    m_strRoot = NextToken(strRest, L';');
    m_strName = NextToken(strRest, L';');

    m_strLabel = LabelOf(m_strName);

    m_nPosition = ToInteger(NextToken(strRest, L';'));

    // The line lists the strings from the lowest (slot 5 on the guitar) to the highest;
    // whatever follows the last comma is the last token, of which only the leading
    // integer counts.
    for (int nSlot = m_nStringCount - 1; nSlot > 0; --nSlot)
        m_nFret[nSlot] = ToInteger(NextToken(strRest, L','));
    m_nFret[0] = ToInteger(strRest);
}
