// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <string>

// How a file's bytes are taken as text.
enum class ETextEncoding
{
    // 8-bit text: UTF-8, and Windows-1252 for a byte that is no part of valid UTF-8.
    EightBit,
    Utf16Le,
    Utf16Be,
};

// The byte-order mark at the start of a text: its length in bytes (0 when there is
// none) and the encoding it announces. A UTF-8 mark announces 8-bit text.
std::size_t ReadByteOrderMark(const char* pText, std::size_t nLength, ETextEncoding& eEncoding);

// Text to wide characters. 8-bit text is read as UTF-8; a byte that is not part of a
// valid UTF-8 sequence is taken as its Windows-1252 character, so that files written
// in the old Western code page keep their names. In UTF-16 an unpaired surrogate or
// a lone last byte becomes U+FFFD.
//
// Text that arrives in pieces (one file read after another) goes through one
// converter: an incomplete sequence at the end of a piece is held back and completed
// by the next piece, so a character split between two reads comes out whole.
class CTextConverter
{
public:
    explicit CTextConverter(ETextEncoding eEncoding = ETextEncoding::EightBit);

    // Converts a piece; a trailing incomplete sequence is kept for the next call.
    std::wstring Convert(const char* pText, std::size_t nLength);

    // Ends the text: 8-bit bytes still held back are taken one by one as Windows-1252.
    std::wstring Flush();

private:
    std::size_t DecodePiece(const char* pText, std::size_t nLength, bool bFinal, std::wstring& strOut) const;

    ETextEncoding m_eEncoding;
    std::string m_strPending;
};

// The whole of an 8-bit text at once.
std::wstring MultiByteToWide(const std::string& strText);

// Wide text as UTF-8, for the platform's byte interfaces; a value that is not a
// Unicode scalar value becomes U+FFFD.
std::string WideToUtf8(const std::wstring& strText);
