// SPDX-License-Identifier: MIT
#include "chord_book_text.h"

#include <algorithm>

bool IsChordBookCommentStart(wchar_t chFirst)
{
    return chFirst == L'#';
}

bool IsChordBookSkipStart(wchar_t chFirst)
{
    return chFirst == L' ';
}

EChordBookLine ClassifyChordBookLine(std::wstring_view strLine)
{
    if (strLine.empty())
        return EChordBookLine::End;
    if (IsChordBookCommentStart(strLine[0]))
        return EChordBookLine::Comment;
    if (IsChordBookSkipStart(strLine[0]) || strLine.size() == 1)
        return EChordBookLine::Skipped;
    return EChordBookLine::Chord;
}

std::wstring CChordBookDecoder::Decode(const char* pBytes, std::size_t nLength)
{
    std::size_t nMark = 0;
    if (m_nTotal == 0 && nLength > 0)
    {
        nMark = ReadByteOrderMark(pBytes, nLength, m_eEncoding);
        m_converter = CTextConverter(m_eEncoding);
    }
    m_nTotal += nLength;
    std::wstring strPiece = m_converter.Convert(pBytes + nMark, nLength - nMark);
    const std::size_t nZero = strPiece.find(L'\0');
    m_bLastCut = nZero != std::wstring::npos;
    if (m_bLastCut)
    {
        m_bZeroSeen = true;
        strPiece.resize(nZero);
        m_converter.Flush();
    }
    return strPiece;
}

std::wstring CChordBookDecoder::Flush()
{
    return m_converter.Flush();
}

std::wstring DecodeChordBook(std::string_view strBytes)
{
    CChordBookDecoder decoder;
    std::wstring strText;
    for (std::size_t nAt = 0; nAt < strBytes.size(); nAt += CChordBookDecoder::kReadSize)
    {
        const std::size_t nLength = std::min(CChordBookDecoder::kReadSize, strBytes.size() - nAt);
        strText += decoder.Decode(strBytes.data() + nAt, nLength);
    }
    return strText + decoder.Flush();
}
