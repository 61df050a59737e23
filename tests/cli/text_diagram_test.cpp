// SPDX-License-Identifier: MIT
#include "text_diagram.h"

#include "chord.h"

#include <gtest/gtest.h>

namespace
{

SDiagramOptions Songbook(EDiagramLabels eLabels = EDiagramLabels::None)
{
    SDiagramOptions options;
    options.m_eStyle = EDiagramStyle::Songbook;
    options.m_eLabels = eLabels;
    return options;
}

TEST(TextDiagram, PocketIsTheDefault)
{
    const CChord chord(L"C;C;0;-1,3,2,0,1,0");
    EXPECT_EQ(TextDiagram(chord, false, SDiagramOptions()), TextDiagram(chord, false));
    EXPECT_EQ(TextDiagram(chord, false), L"     C\n"
                                         "x     o   o\n"
                                         "+=+=+=+=+=+\n"
                                         "| | | | * |\n"
                                         "+-+-+-+-+-+\n"
                                         "| | * | | |\n"
                                         "+-+-+-+-+-+\n"
                                         "| * | | | |\n"
                                         "+-+-+-+-+-+\n"
                                         "| | | | | |\n"
                                         "+-+-+-+-+-+\n"
                                         "| | | | | |\n"
                                         "+-+-+-+-+-+\n");
}

// Fingers in place of dots; a barre's strings joined on its row, all showing its finger.
TEST(TextDiagram, SongbookWritesFingersAndBarres)
{
    const std::wstring strF = TextDiagram(CChord(L"F;F;0;1,3,3,2,1,1"), false, Songbook(EDiagramLabels::Fingers));
    EXPECT_EQ(strF, L"     F\n"
                    "\n"
                    "+=+=+=+=+=+\n"
                    "1=1=1=1=1=1\n"
                    "+-+-+-+-+-+\n"
                    "| | | 2 | |\n"
                    "+-+-+-+-+-+\n"
                    "| 3 4 | | |\n"
                    "+-+-+-+-+-+\n"
                    "| | | | | |\n"
                    "+-+-+-+-+-+\n"
                    "| | | | | |\n"
                    "+-+-+-+-+-+\n"
                    "1 3 4 2 1 1\n");
    const std::wstring strC = TextDiagram(CChord(L"C;C (3fr);3;-1,1,3,3,3,1"), true, Songbook(EDiagramLabels::Intervals));
    EXPECT_NE(strC.find(L"\u2502 1\u25011\u25011\u25011\u25011  3fr\n"), std::wstring::npos) << "the index across five";
    EXPECT_NE(strC.find(L"\u2502 \u2502 3\u25013\u25013 \u2502\n"), std::wstring::npos) << "the ring across three";
    EXPECT_NE(strC.find(L"\n  R 5 R 3 5\n"), std::wstring::npos);
}

TEST(TextDiagram, LeftHandedAndCapo)
{
    SDiagramOptions options;
    options.m_bLeftHanded = true;
    options.m_nCapo = 2;
    const std::wstring strC = TextDiagram(CChord(L"C;C;0;-1,3,2,0,1,0"), false, options);
    EXPECT_EQ(strC.substr(0, strC.find(L"+-")), L"     C\n"
                                                 "o   o     x\n"
                                                 "+=+=+=+=+=+  capo 2\n"
                                                 "| * | | | |\n");
}

} // namespace
