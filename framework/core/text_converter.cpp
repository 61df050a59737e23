// SPDX-License-Identifier: MIT
#include "core/text_converter.h"

#include <string_view>

namespace
{

// Windows-1252 at 0x80..0x9F; the five bytes it leaves undefined keep their value,
// as Windows' own conversion does. Every other byte is its Latin-1 character.
constexpr char16_t kWindows1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

wchar_t FromWindows1252(unsigned char ch)
{
    return ch >= 0x80 && ch < 0xA0 ? static_cast<wchar_t>(kWindows1252High[ch - 0x80])
                                   : static_cast<wchar_t>(ch);
}

enum class EStep
{
    Character,  // a whole valid sequence
    Invalid,    // the first byte belongs to no valid sequence
    Incomplete, // a valid start that the text ends in the middle of
};

struct SStep
{
    EStep eKind;
    std::size_t nLength;
    char32_t chValue;
};

// Decodes the sequence at p, rejecting overlong forms, surrogates and values above
// U+10FFFF, so that only well-formed UTF-8 counts as UTF-8.
SStep DecodeAt(const unsigned char* p, std::size_t nAvailable)
{
    const unsigned char chLead = p[0];
    if (chLead < 0x80)
        return {EStep::Character, 1, chLead};

    std::size_t nLength = 0;
    char32_t chValue = 0;
    unsigned char chSecondLow = 0x80;
    unsigned char chSecondHigh = 0xBF;
    if (chLead >= 0xC2 && chLead <= 0xDF)
    {
        nLength = 2;
        chValue = chLead & 0x1F;
    }
    else if (chLead >= 0xE0 && chLead <= 0xEF)
    {
        nLength = 3;
        chValue = chLead & 0x0F;
        if (chLead == 0xE0)
            chSecondLow = 0xA0;
        else if (chLead == 0xED)
            chSecondHigh = 0x9F;
    }
    else if (chLead >= 0xF0 && chLead <= 0xF4)
    {
        nLength = 4;
        chValue = chLead & 0x07;
        if (chLead == 0xF0)
            chSecondLow = 0x90;
        else if (chLead == 0xF4)
            chSecondHigh = 0x8F;
    }
    else
    {
        return {EStep::Invalid, 1, 0};
    }

    for (std::size_t i = 1; i < nLength; ++i)
    {
        if (i >= nAvailable)
            return {EStep::Incomplete, i, 0};
        const unsigned char chLow = i == 1 ? chSecondLow : 0x80;
        const unsigned char chHigh = i == 1 ? chSecondHigh : 0xBF;
        if (p[i] < chLow || p[i] > chHigh)
            return {EStep::Invalid, 1, 0};
        chValue = (chValue << 6) | (p[i] & 0x3F);
    }
    return {EStep::Character, nLength, chValue};
}

// Appends the text to strOut and returns how many bytes were used. Unless bFinal, an
// incomplete sequence at the end is left unused for the caller to complete.
std::size_t Decode(const char* pText, std::size_t nLength, bool bFinal, std::wstring& strOut)
{
    // No byte gives more than one character: write into room for all of them.
    const std::size_t nStart = strOut.size();
    strOut.resize(nStart + nLength);
    wchar_t* pOut = strOut.data() + nStart;
    const auto* p = reinterpret_cast<const unsigned char*>(pText);
    std::size_t i = 0;
    while (i < nLength)
    {
        if (p[i] < 0x80)
        {
            *pOut++ = static_cast<wchar_t>(p[i++]);
            continue;
        }
        const SStep step = DecodeAt(p + i, nLength - i);
        if (step.eKind == EStep::Character)
        {
            *pOut++ = static_cast<wchar_t>(step.chValue);
            i += step.nLength;
        }
        else if (step.eKind == EStep::Incomplete && !bFinal)
        {
            break;
        }
        else
        {
            *pOut++ = FromWindows1252(p[i++]);
        }
    }
    strOut.resize(static_cast<std::size_t>(pOut - strOut.data()));
    return i;
}

void AppendUtf8(char32_t ch, std::string& strOut)
{
    if (ch < 0x80)
    {
        strOut += static_cast<char>(ch);
    }
    else if (ch < 0x800)
    {
        strOut += static_cast<char>(0xC0 | (ch >> 6));
        strOut += static_cast<char>(0x80 | (ch & 0x3F));
    }
    else if (ch < 0x10000)
    {
        strOut += static_cast<char>(0xE0 | (ch >> 12));
        strOut += static_cast<char>(0x80 | ((ch >> 6) & 0x3F));
        strOut += static_cast<char>(0x80 | (ch & 0x3F));
    }
    else
    {
        strOut += static_cast<char>(0xF0 | (ch >> 18));
        strOut += static_cast<char>(0x80 | ((ch >> 12) & 0x3F));
        strOut += static_cast<char>(0x80 | ((ch >> 6) & 0x3F));
        strOut += static_cast<char>(0x80 | (ch & 0x3F));
    }
}

constexpr wchar_t kReplacement = 0xFFFD;

// Appends the UTF-16 text to strOut and returns how many bytes were used. Unless
// bFinal, a lone last byte or a high surrogate without its partner is left unused.
std::size_t DecodeUtf16(const char* pText, std::size_t nLength, bool bLittleEndian, bool bFinal, std::wstring& strOut)
{
    const auto* p = reinterpret_cast<const unsigned char*>(pText);
    const auto unitAt = [p, bLittleEndian](std::size_t i) {
        return bLittleEndian ? static_cast<char32_t>(p[i] | (p[i + 1] << 8))
                             : static_cast<char32_t>((p[i] << 8) | p[i + 1]);
    };
    std::size_t i = 0;
    while (i + 2 <= nLength)
    {
        const char32_t chUnit = unitAt(i);
        if (chUnit < 0xD800 || chUnit > 0xDFFF)
        {
            strOut += static_cast<wchar_t>(chUnit);
            i += 2;
        }
        else if (chUnit >= 0xDC00)
        {
            strOut += kReplacement;
            i += 2;
        }
        else if (i + 4 <= nLength)
        {
            const char32_t chLow = unitAt(i + 2);
            if (chLow >= 0xDC00 && chLow <= 0xDFFF)
            {
                strOut += static_cast<wchar_t>(0x10000 + ((chUnit - 0xD800) << 10) + (chLow - 0xDC00));
                i += 4;
            }
            else
            {
                strOut += kReplacement;
                i += 2;
            }
        }
        else if (!bFinal)
        {
            return i;
        }
        else
        {
            strOut += kReplacement;
            i += 2;
        }
    }
    if (bFinal && i < nLength)
    {
        strOut += kReplacement;
        i = nLength;
    }
    return i;
}

} // namespace

std::size_t ReadByteOrderMark(const char* pText, std::size_t nLength, ETextEncoding& eEncoding)
{
    const std::string_view strStart(pText, nLength);
    eEncoding = ETextEncoding::EightBit;
    if (strStart.starts_with("\xEF\xBB\xBF"))
        return 3;
    if (strStart.starts_with("\xFF\xFE"))
    {
        eEncoding = ETextEncoding::Utf16Le;
        return 2;
    }
    if (strStart.starts_with("\xFE\xFF"))
    {
        eEncoding = ETextEncoding::Utf16Be;
        return 2;
    }
    return 0;
}

CTextConverter::CTextConverter(ETextEncoding eEncoding) : m_eEncoding(eEncoding)
{
}

std::wstring CTextConverter::Convert(const char* pText, std::size_t nLength)
{
    std::string strJoined;
    if (!m_strPending.empty())
    {
        strJoined = m_strPending;
        strJoined.append(pText, nLength);
        pText = strJoined.data();
        nLength = strJoined.size();
    }
    std::wstring strOut;
    const std::size_t nUsed = DecodePiece(pText, nLength, false, strOut);
    m_strPending.assign(pText + nUsed, nLength - nUsed);
    return strOut;
}

std::wstring CTextConverter::Flush()
{
    std::wstring strOut;
    DecodePiece(m_strPending.data(), m_strPending.size(), true, strOut);
    m_strPending.clear();
    return strOut;
}

std::size_t CTextConverter::DecodePiece(const char* pText, std::size_t nLength, bool bFinal, std::wstring& strOut) const
{
    if (m_eEncoding == ETextEncoding::EightBit)
        return Decode(pText, nLength, bFinal, strOut);
    return DecodeUtf16(pText, nLength, m_eEncoding == ETextEncoding::Utf16Le, bFinal, strOut);
}

std::wstring MultiByteToWide(const std::string& strText)
{
    std::wstring strOut;
    Decode(strText.data(), strText.size(), true, strOut);
    return strOut;
}

std::string WideToUtf8(const std::wstring& strText)
{
    std::string strOut;
    strOut.reserve(strText.size());
    for (const wchar_t ch : strText)
    {
        const auto chValue = static_cast<char32_t>(ch);
        const bool bScalar = chValue < 0xD800 || (chValue > 0xDFFF && chValue <= 0x10FFFF);
        AppendUtf8(bScalar ? chValue : U'\uFFFD', strOut);
    }
    return strOut;
}
