// SPDX-License-Identifier: MIT
#include "chordpro_name.h"

#include "chord_book_line.h"

namespace
{

constexpr std::wstring_view kOrdinalMark = L"v";

// The leading whole number of str, of at most four digits and no leading zero, with the
// count of its digits; 0 for none.
int LeadingNumber(std::wstring_view str, std::size_t& nDigits)
{
    nDigits = 0;
    int nValue = 0;
    while (nDigits < str.size() && nDigits < 4 && str[nDigits] >= L'0' && str[nDigits] <= L'9')
        nValue = nValue * 10 + (str[nDigits++] - L'0');
    return nDigits > 0 && str.front() != L'0' ? nValue : 0;
}

// The text inside a last part "(...)" of strName, or empty without one; nOpen is where
// the part starts.
std::wstring_view LastPart(std::wstring_view strName, std::size_t& nOpen)
{
    nOpen = strName.rfind(L'(');
    if (strName.empty() || strName.back() != L')' || nOpen == std::wstring_view::npos || nOpen == 0)
        return {};
    return strName.substr(nOpen + 1, strName.size() - nOpen - 2);
}

// The ordinal of a last part "(v2)", which strName loses; 1 without one.
int TakeOrdinal(std::wstring_view& strName)
{
    std::size_t nOpen = 0;
    const std::wstring_view strInner = LastPart(strName, nOpen);
    if (strInner.substr(0, kOrdinalMark.size()) != kOrdinalMark)
        return 1;
    std::size_t nDigits = 0;
    const int nOrdinal = LeadingNumber(strInner.substr(kOrdinalMark.size()), nDigits);
    if (nOrdinal < 2 || kOrdinalMark.size() + nDigits != strInner.size())
        return 1;
    strName = strName.substr(0, nOpen);
    return nOrdinal;
}

// The form of a last part "(4-string)", which strName loses; empty without one.
std::wstring TakeForm(std::wstring_view& strName)
{
    std::size_t nOpen = 0;
    const std::wstring_view strInner = LastPart(strName, nOpen);
    if (!IsChordForm(strInner))
        return {};
    strName = strName.substr(0, nOpen);
    return std::wstring(strInner);
}

// The position of a last part that is a base-fret label, "(3fr)", which strName loses
// with the blanks before it; 0 without one.
std::int32_t TakePosition(std::wstring_view& strName)
{
    std::size_t nOpen = 0;
    const std::wstring_view strInner = LastPart(strName, nOpen);
    std::size_t nDigits = 0;
    const int nPosition = LeadingNumber(strInner, nDigits);
    if (nPosition == 0 || BaseFretLabel(nPosition) != strInner)
        return 0;
    strName = strName.substr(0, nOpen);
    while (!strName.empty() && strName.back() == L' ')
        strName.remove_suffix(1);
    return nPosition;
}

} // namespace

std::wstring FormatChordProName(const SChordProName& name)
{
    std::wstring strName = name.m_strSymbol;
    if (name.m_nPosition > 0)
        strName += L"(" + BaseFretLabel(name.m_nPosition) + L")";
    if (!name.m_strForm.empty())
        strName += L"(" + name.m_strForm + L")";
    if (name.m_nOrdinal > 1)
        strName += L"(" + std::wstring(kOrdinalMark) + std::to_wstring(name.m_nOrdinal) + L")";
    return strName;
}

SChordProName ParseChordProName(std::wstring_view strName)
{
    SChordProName name;
    name.m_nOrdinal = TakeOrdinal(strName);
    name.m_strForm = TakeForm(strName);
    name.m_nPosition = TakePosition(strName);
    name.m_strSymbol = strName;
    return name;
}
