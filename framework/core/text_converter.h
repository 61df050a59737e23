// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <string>

// 8-bit text to wide characters. Text is read as UTF-8; a byte that is not part of a
// valid UTF-8 sequence is taken as its Windows-1252 character, so that files written
// in the old Western code page keep their names.
//
// Text that arrives in pieces (one file read after another) goes through one
// converter: an incomplete sequence at the end of a piece is held back and completed
// by the next piece, so a character split between two reads comes out whole.
class CTextConverter
{
public:
    // Converts a piece; a trailing incomplete sequence is kept for the next call.
    std::wstring Convert(const char* pText, std::size_t nLength);

    // Ends the text: bytes still held back are taken one by one as Windows-1252.
    std::wstring Flush();

private:
    std::string m_strPending;
};

// The whole of an 8-bit text at once.
std::wstring MultiByteToWide(const std::string& strText);

// Wide text as UTF-8, for the platform's byte interfaces; a value that is not a
// Unicode scalar value becomes U+FFFD.
std::string WideToUtf8(const std::wstring& strText);
