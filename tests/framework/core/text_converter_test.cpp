// SPDX-License-Identifier: MIT
#include "core/text_converter.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <utility>

namespace
{

struct SConversionCase
{
    const char* pTitle;
    std::string strBytes;
    std::wstring strWide;
};

void PrintTo(const SConversionCase& c, std::ostream* pStream)
{
    *pStream << c.pTitle;
}

class TextConverterTest : public testing::TestWithParam<SConversionCase>
{
};

TEST_P(TextConverterTest, DecodesWholeText)
{
    EXPECT_EQ(MultiByteToWide(GetParam().strBytes), GetParam().strWide);
}

// The same text cut into two reads at every place comes out the same.
TEST_P(TextConverterTest, DecodesTextSplitAnywhere)
{
    const std::string& strBytes = GetParam().strBytes;
    for (std::size_t nCut = 0; nCut <= strBytes.size(); ++nCut)
    {
        CTextConverter converter;
        std::wstring strWide = converter.Convert(strBytes.data(), nCut);
        strWide += converter.Convert(strBytes.data() + nCut, strBytes.size() - nCut);
        strWide += converter.Flush();
        EXPECT_EQ(strWide, GetParam().strWide) << "cut at " << nCut;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Bytes, TextConverterTest,
    testing::Values(
        SConversionCase{"Ascii", "Am7;x", L"Am7;x"},
        SConversionCase{"Utf8", "\xC3\xA9 \xE2\x80\x93 \xF0\x9D\x84\x9E", L"\u00E9 \u2013 \U0001D11E"},
        // Legacy Windows-1252 text, including its five undefined bytes.
        SConversionCase{"Windows1252", "G\xE9 \x96 \x80\x81\x8D\x8F\x90\x9D\x9F\xFF", L"G\u00E9 \u2013 \u20AC\u0081\u008D\u008F\u0090\u009D\u0178\u00FF"},
        // Bytes of no valid sequence: a lead without its continuation, overlong forms,
        // an encoded surrogate, a value above U+10FFFF, a stray continuation byte.
        SConversionCase{"LeadWithoutContinuation", "\xC3(", L"\u00C3("},
        SConversionCase{"Overlong", "\xC0\xAF\xE0\x80\xAF", L"\u00C0\u00AF\u00E0\u20AC\u00AF"},
        SConversionCase{"Surrogate", "\xED\xA0\x80", L"\u00ED\u00A0\u20AC"},
        SConversionCase{"AboveUnicode", "\xF4\x90\x80\x80\xF5", L"\u00F4\u0090\u20AC\u20AC\u00F5"},
        SConversionCase{"StrayContinuation", "\xA9x", L"\u00A9x"},
        // The text ends inside a sequence.
        SConversionCase{"EndsInsideSequence", "x\xE2\x82", L"x\u00E2\u201A"}),
    [](const testing::TestParamInfo<SConversionCase>& info) { return std::string(info.param.pTitle); });

TEST(TextConverter, HoldsIncompleteSequenceUntilNextPiece)
{
    CTextConverter converter;
    EXPECT_EQ(converter.Convert("a\xF0\x9D", 3), L"a");
    EXPECT_EQ(converter.Convert("\x84", 1), L"");
    EXPECT_EQ(converter.Convert("\x9E" "b", 2), L"\U0001D11Eb");
    EXPECT_EQ(converter.Flush(), L"");
}

TEST(TextConverter, FlushEndsHeldSequence)
{
    CTextConverter converter;
    EXPECT_EQ(converter.Convert("a\xC3", 2), L"a");
    EXPECT_EQ(converter.Flush(), L"\u00C3");
    EXPECT_EQ(converter.Convert("\xA9", 1), L"\u00A9");
}

// UTF-16 in both byte orders, cut into two pieces at every place.
TEST(TextConverter, DecodesUtf16SplitAnywhere)
{
    const std::wstring strExpected = L"A\u266F\U0001D11E\uFFFDz\uFFFD";
    const std::string strLe("A\0\x6F\x26\x34\xD8\x1E\xDD\x00\xDCz\0\x34\xD8", 14);
    std::string strBe = strLe;
    for (std::size_t i = 0; i + 1 < strBe.size(); i += 2)
        std::swap(strBe[i], strBe[i + 1]);
    for (const auto& [eEncoding, strBytes] : {std::pair{ETextEncoding::Utf16Le, strLe}, std::pair{ETextEncoding::Utf16Be, strBe}})
    {
        for (std::size_t nCut = 0; nCut <= strBytes.size(); ++nCut)
        {
            CTextConverter converter(eEncoding);
            std::wstring strWide = converter.Convert(strBytes.data(), nCut);
            strWide += converter.Convert(strBytes.data() + nCut, strBytes.size() - nCut);
            strWide += converter.Flush();
            EXPECT_EQ(strWide, strExpected) << "cut at " << nCut;
        }
    }
    CTextConverter odd(ETextEncoding::Utf16Le);
    EXPECT_EQ(odd.Convert("A\0B", 3), L"A");
    EXPECT_EQ(odd.Flush(), L"\uFFFD");
}

TEST(ReadByteOrderMark, NamesTheEncodingAndItsLength)
{
    const struct
    {
        std::string strStart;
        std::size_t nLength;
        ETextEncoding eEncoding;
    } cases[] = {
        {"\xEF\xBB\xBFx", 3, ETextEncoding::EightBit}, {"\xFF\xFEx", 2, ETextEncoding::Utf16Le},
        {"\xFE\xFFx", 2, ETextEncoding::Utf16Be},       {"\xEF\xBBx", 0, ETextEncoding::EightBit},
        {"\xFF", 0, ETextEncoding::EightBit},          {"x\xFF\xFE", 0, ETextEncoding::EightBit},
    };
    for (const auto& c : cases)
    {
        ETextEncoding eEncoding = ETextEncoding::Utf16Be;
        EXPECT_EQ(ReadByteOrderMark(c.strStart.data(), c.strStart.size(), eEncoding), c.nLength) << c.strStart;
        EXPECT_EQ(eEncoding, c.eEncoding) << c.strStart;
    }
}

TEST(WideToUtf8, EncodesScalarsAndReplacesTheRest)
{
    EXPECT_EQ(WideToUtf8(L"A\u00E9\u2013\U0001D11E"), "A\xC3\xA9\xE2\x80\x93\xF0\x9D\x84\x9E");
    EXPECT_EQ(WideToUtf8(std::wstring{static_cast<wchar_t>(0xD800), static_cast<wchar_t>(0x110000)}),
              "\xEF\xBF\xBD\xEF\xBF\xBD");
}

} // namespace
