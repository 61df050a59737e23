// SPDX-License-Identifier: MIT
#include "chord_book_text.h"

#include <gtest/gtest.h>

#include <string>

namespace
{

TEST(ChordBookText, ClassifiesLinesAsTheLoaderFilesThem)
{
    struct SCase
    {
        const wchar_t* m_pszLine;
        EChordBookLine m_eLine;
    };
    const SCase cases[] = {
        {L"", EChordBookLine::End},
        {L"#", EChordBookLine::Comment},
        {L"# C;C;0;-1,3,2,0,1,0", EChordBookLine::Comment},
        {L" C;C;0;-1,3,2,0,1,0", EChordBookLine::Skipped},
        {L"\r", EChordBookLine::Skipped},
        {L"C", EChordBookLine::Skipped},
        {L"C;", EChordBookLine::Chord},
        {L"C;C;0;-1,3,2,0,1,0\r", EChordBookLine::Chord},
        {L"\tC;C;0;-1,3,2,0,1,0", EChordBookLine::Chord},
    };
    for (const SCase& c : cases)
        EXPECT_EQ(ClassifyChordBookLine(c.m_pszLine), c.m_eLine) << "line of " << std::wstring(c.m_pszLine).size()
                                                                  << " characters";
}

TEST(ChordBookText, DecodesUtf8TheOldCodePageAndUtf16)
{
    EXPECT_EQ(DecodeChordBook("C\xE2\x99\xAF;x\n"), L"C\u266F;x\n");
    EXPECT_EQ(DecodeChordBook("C\xB0;x\n"), L"C\u00B0;x\n") << "a lone Windows-1252 byte";
    EXPECT_EQ(DecodeChordBook("\xEF\xBB\xBF" "C;x\n"), L"C;x\n") << "UTF-8 mark";
    EXPECT_EQ(DecodeChordBook(std::string("\xFF\xFE" "C\0;\0x\0\n\0", 10)), L"C;x\n") << "UTF-16LE";
    EXPECT_EQ(DecodeChordBook(std::string("\xFE\xFF\0C\0;\0x\0\n", 10)), L"C;x\n") << "UTF-16BE";
    EXPECT_EQ(DecodeChordBook(""), L"");
}

TEST(ChordBookText, AZeroByteEndsItsReadOnly)
{
    // The rest of the read that holds the zero byte is dropped; the next read goes on.
    std::string strBytes = "C;a\n" + std::string(1, '\0') + "lost";
    strBytes.resize(CChordBookDecoder::kReadSize, 'x');
    strBytes += "G;b\n";
    EXPECT_EQ(DecodeChordBook(strBytes), L"C;a\nG;b\n");

    CChordBookDecoder decoder;
    EXPECT_EQ(decoder.Decode("C;a\n\0x", 6), L"C;a\n");
    EXPECT_TRUE(decoder.SawZero());
    EXPECT_EQ(decoder.GetByteCount(), 6u);
}

TEST(ChordBookText, ACharacterSplitBetweenReadsComesOutWhole)
{
    std::string strBytes(CChordBookDecoder::kReadSize - 1, '#');
    strBytes += "\xE2\x99\xAF\n";
    const std::wstring strText = DecodeChordBook(strBytes);
    EXPECT_EQ(strText.substr(strText.size() - 2), L"\u266F\n");
    EXPECT_EQ(strText.size(), CChordBookDecoder::kReadSize - 1 + 2);
}

} // namespace
