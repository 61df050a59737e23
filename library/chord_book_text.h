// SPDX-License-Identifier: MIT
#pragma once

#include "core/text_converter.h"

#include <cstddef>
#include <string>
#include <string_view>

// How the chord book's text is read: the one place of its line rules and its decoding,
// for the loader and for every tool or test that must read a file as the loader does.

// The longest line, in characters, that a reader of the chord book or of a file for it
// holds: a longer line is refused with a message, so that a file without line feeds
// cannot fill the memory.
inline constexpr std::size_t kMaxTextLineLength = 64 * 1024;

// What one line of the chord book is to the loader, given without its line feed.
enum class EChordBookLine
{
    End,     // an empty line: the reading stops at it
    Comment, // starts with '#'
    Skipped, // starts with a blank, or holds one character (such as a lone carriage return)
    Chord,
};

// Whether a line that starts with chFirst is passed over whatever follows it.
bool IsChordBookCommentStart(wchar_t chFirst);
bool IsChordBookSkipStart(wchar_t chFirst);
EChordBookLine ClassifyChordBookLine(std::wstring_view strLine);

// Decodes the chord book's bytes as they arrive, one read after another: a byte-order
// mark at the very start picks UTF-16 (otherwise the text is 8-bit, see CTextConverter),
// and each read's text ends at its first zero character; what follows that in the same
// read is dropped.
class CChordBookDecoder
{
public:
    // The bytes that the loader asks for in one read.
    static constexpr std::size_t kReadSize = 4096;

    std::wstring Decode(const char* pBytes, std::size_t nLength);
    // Ends the text, giving what an incomplete last sequence decodes to.
    std::wstring Flush();

    ETextEncoding GetEncoding() const { return m_eEncoding; }
    bool SawZero() const { return m_bZeroSeen; }
    // Whether the last read's text ended at a zero character, dropping the rest of it.
    bool CutLastRead() const { return m_bLastCut; }
    std::size_t GetByteCount() const { return m_nTotal; }

private:
    CTextConverter m_converter;
    ETextEncoding m_eEncoding = ETextEncoding::EightBit;
    bool m_bZeroSeen = false;
    bool m_bLastCut = false;
    std::size_t m_nTotal = 0;
};

// A whole chord book's bytes decoded as the loader decodes the file, read by read.
std::wstring DecodeChordBook(std::string_view strBytes);
