// SPDX-License-Identifier: MIT
// chordii, the reference implementation of ChordPro, against our export and our import.
#include "chordpro_export.h"
#include "chordpro_import.h"

#include "chord.h"
#include "chord_library.h"
#include "message_recorder.h"
#include "core/text_converter.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <unistd.h>
#include <sstream>

namespace
{

std::string ReadAll(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// A PostScript string literal as chordii writes one.
std::string PostScriptString(const std::string& strText)
{
    std::string strResult = "(";
    for (const char ch : strText)
    {
        if (ch == '(' || ch == ')' || ch == '\\')
            strResult += '\\';
        strResult += ch;
    }
    return strResult + ")";
}

class Chordii : public testing::Test
{
protected:
    void SetUp() override
    {
        m_dir = std::filesystem::path(testing::TempDir()) /
                ("chordii_" + std::to_string(getpid()) + "_" + std::string(testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::remove_all(m_dir);
        std::filesystem::create_directories(m_dir);
    }
    void TearDown() override { std::filesystem::remove_all(m_dir); }

    // Runs chordii in the work folder with no settings file of the user's; its exit status.
    int Run(const std::string& strArguments)
    {
        const std::string strCommand = "cd '" + m_dir.string() + "' && env -u CHORDIIRC -u CHORDRC HOME='" +
                                       m_dir.string() + "' '" CHORDII "' " + strArguments;
        return std::system(strCommand.c_str());
    }

    std::filesystem::path m_dir;
};

TEST_F(Chordii, RendersEveryExportedChordWithoutWarning)
{
    CMessageRecorder messages;
    const auto book = std::make_unique<CChordLibrary>(MultiByteToWide(VELANTRO_CHORD_BOOK));
    for (const EChordProVoicings voicings : {EChordProVoicings::First, EChordProVoicings::All})
    {
        SCOPED_TRACE(voicings == EChordProVoicings::First ? "first voicings" : "all voicings");
        std::vector<SChordProChord> chords;
        std::wstring strError;
        ASSERT_TRUE(ExportChordPro(*book, {}, voicings, chords, strError)) << WideToUtf8(strError);
        ASSERT_FALSE(chords.empty());

        // A song that plays every chord it defines, so that chordii draws each grid.
        std::string strSong = "{title: Every chord of the book}\n" + ChordProText(chords);
        for (const SChordProChord& chord : chords)
            strSong += "[" + WideToUtf8(chord.m_strName) + "]la\n";
        std::ofstream(m_dir / "song.cho", std::ios::binary) << strSong;

        ASSERT_EQ(Run("-o out.ps song.cho 2> err.txt"), 0) << ReadAll(m_dir / "err.txt");
        EXPECT_EQ(ReadAll(m_dir / "err.txt"), "");
        const std::string strPostScript = ReadAll(m_dir / "out.ps");
        ASSERT_FALSE(strPostScript.empty());
        // A grid is drawn as "(NAME) frets from the low string, base-fret ... dots".
        for (const SChordProChord& chord : chords)
        {
            std::string strGrid = PostScriptString(WideToUtf8(chord.m_strName));
            for (const std::int32_t nFret : chord.m_frets)
                strGrid += " " + std::to_string(nFret);
            strGrid += " " + std::to_string(chord.m_nBaseFret) + " ";
            EXPECT_NE(strPostScript.find(strGrid), std::string::npos) << strGrid;
        }
        std::cout << chords.size() << " chords rendered by chordii\n";
    }
}

TEST_F(Chordii, ItsOwnTableImportsAndLoads)
{
    ASSERT_EQ(Run("-d > table.cho 2> err.txt"), 0) << ReadAll(m_dir / "err.txt");
    const std::string strTable = ReadAll(m_dir / "table.cho");
    int nDefines = 0;
    for (std::size_t n = strTable.find("{define"); n != std::string::npos; n = strTable.find("{define", n + 1))
        ++nDefines;
    ASSERT_GT(nDefines, 0);

    CChordProImport import;
    std::wstring strError;
    ASSERT_TRUE(import.ReadFile((m_dir / "table.cho").wstring(), strError)) << WideToUtf8(strError);
    EXPECT_EQ(import.GetReadCount() + import.GetRefusedCount(), nDefines);
    for (const std::wstring& strMessage : import.GetErrors())
    {
        // Each refusal names the place and says why.
        EXPECT_NE(strMessage.find(L"table.cho:"), std::wstring::npos);
        std::cout << "refused: " << WideToUtf8(strMessage.substr(strMessage.find(L"table.cho:"))) << "\n";
    }
    ASSERT_TRUE(import.WriteBook((m_dir / "velantro.txt").wstring(), strError)) << WideToUtf8(strError);

    CMessageRecorder messages;
    const auto library = std::make_unique<CChordLibrary>((m_dir / "velantro.txt").wstring());
    EXPECT_EQ(messages.Texts(), std::vector<std::wstring>());
    int nLoaded = 0;
    for (int r = 0; r < library->GetRootCount(); ++r)
        nLoaded += library->GetChordCount(library->GetRootName(r));
    EXPECT_EQ(nLoaded, import.GetReadCount());
    std::cout << nDefines << " chordii defines: " << import.GetReadCount() << " imported, "
              << import.GetRefusedCount() << " refused\n";
    RecordProperty("defines", nDefines);
    RecordProperty("imported", import.GetReadCount());
    RecordProperty("refused", import.GetRefusedCount());
}

} // namespace
