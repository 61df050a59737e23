// SPDX-License-Identifier: MIT
// What each command maps: the program links no window toolkit, no drawing and no sound
// library; the commands that draw open the drawing module, those that sound the sound
// module, and the others neither, as the dynamic loader, asked to tell, tells.
#include "chord_program.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace
{

const std::vector<std::string> kToolkit = {"libwx_", "libgtk-3", "libgdk-3"};
const std::vector<std::string> kDrawing = {"libcairo", "libpango", "libfontconfig", "libfreetype"};
const std::vector<std::string> kSound = {"libSDL2", "libsndfile", "libsamplerate", "libasound", "libpulse"};

// The lines of a loader's or ldd's text that name one of the libraries.
std::string LinesNaming(const std::string& strText, const std::vector<std::string>& libraries)
{
    std::string strFound;
    for (const std::string& strLine : Lines(strText))
        for (const std::string& strLibrary : libraries)
            if (strLine.find(strLibrary) != std::string::npos)
                strFound += strLine + "\n";
    return strFound;
}

std::string Ldd(const std::string& strFile)
{
    const std::string strCommand = "ldd '" + strFile + "'";
    FILE* pPipe = ::popen(strCommand.c_str(), "r");
    if (!pPipe)
        return std::string();
    std::string strOut;
    char szBuffer[4096];
    for (std::size_t n; (n = std::fread(szBuffer, 1, sizeof szBuffer, pPipe)) > 0;)
        strOut.append(szBuffer, n);
    return ::pclose(pPipe) == 0 ? strOut : std::string();
}

TEST(VelantroChordLibraries, TheProgramLinksNeitherToolkitNorDrawingNorSound)
{
    const std::string strProgram = Ldd(ChordProgramPath());
    ASSERT_NE(strProgram.find("libc.so"), std::string::npos) << strProgram;
    EXPECT_EQ(LinesNaming(strProgram, kToolkit), "");
    EXPECT_EQ(LinesNaming(strProgram, kDrawing), "");
    EXPECT_EQ(LinesNaming(strProgram, kSound), "");

    const std::string strDrawing = Ldd(ChordModulePaths()[0]);
    EXPECT_NE(LinesNaming(strDrawing, {"libcairo"}), "") << strDrawing;
    EXPECT_NE(LinesNaming(strDrawing, {"libpangocairo"}), "") << strDrawing;
    EXPECT_EQ(LinesNaming(strDrawing, kToolkit), "");
    EXPECT_EQ(LinesNaming(strDrawing, {"libSDL2", "libsndfile"}), "");

    const std::string strSound = Ldd(ChordModulePaths()[1]);
    EXPECT_NE(LinesNaming(strSound, {"libSDL2"}), "") << strSound;
    EXPECT_NE(LinesNaming(strSound, {"libsndfile"}), "") << strSound;
    EXPECT_EQ(LinesNaming(strSound, kToolkit), "");
    EXPECT_EQ(LinesNaming(strSound, kDrawing), "");
}

struct SLoadCase
{
    std::vector<std::string> args; // "{dir}" stands for the scratch directory
    bool bDraws;
    bool bSounds;
};

TEST(VelantroChordLibraries, EachCommandLoadsOnlyWhatItUses)
{
    CScratchDir dir;
    dir.Write("velantro.txt", kTestBook);
    dir.Write("song.cho", "[C]Hello [G]world\n");
    const SLoadCase cases[] = {
        {{"list"}, false, false},
        {{"show", "C"}, false, false},
        {{"name", "x32010"}, false, false},
        {{"chordpro", "export", "C"}, false, false},
        {{"check", "{dir}/velantro.txt"}, false, false},
        {{"transpose", "{dir}/song.cho", "--by", "2"}, false, false},
        {{"capo", "{dir}/song.cho"}, false, false},
        {{"instruments"}, false, false},
        {{"render", "C", "-o", "{dir}/c.png"}, true, false},
        {{"sheet", "C", "E", "-o", "{dir}/s.pdf"}, true, false},
        {{"strum", "C", "-o", "{dir}/c.wav"}, false, true},
    };
    for (const SLoadCase& loadCase : cases)
    {
        std::vector<std::string> args{"--library", dir.File("velantro.txt")};
        for (std::string strArg : loadCase.args)
        {
            if (const std::size_t nAt = strArg.find("{dir}"); nAt != std::string::npos)
                strArg.replace(nAt, 5, dir.GetPath());
            args.push_back(strArg);
        }
        const std::string strCommand = loadCase.args.front();
        const CProgramRun run = RunChordProgram(args, {{"LD_DEBUG", "libs"}, {"SDL_AUDIODRIVER", "dummy"}});
        EXPECT_EQ(run.nStatus, 0) << strCommand << ": " << run.strErr;
        ASSERT_NE(run.strErr.find("libc.so"), std::string::npos) << strCommand << ": the loader told nothing";
        EXPECT_EQ(LinesNaming(run.strErr, kToolkit), "") << strCommand;
        EXPECT_EQ(!LinesNaming(run.strErr, kDrawing).empty(), loadCase.bDraws) << strCommand;
        EXPECT_EQ(!LinesNaming(run.strErr, kSound).empty(), loadCase.bSounds) << strCommand;
    }
}

// A program whose modules are gone still does all that needs neither, and says which
// file a command that draws or sounds needs.
TEST(VelantroChordLibraries, AMissingModuleIsToldByTheCommandsThatNeedIt)
{
    CScratchDir dir;
    dir.Write("velantro.txt", kTestBook);
    const std::string strProgram = PlaceChordProgram(dir.GetPath(), false);
    const std::filesystem::path built = std::filesystem::path(ChordProgramPath()).parent_path();
    auto placed = [&](const std::string& strModule)
    { return dir.File(std::filesystem::relative(strModule, built).string()); };

    const CProgramRun show = RunProgramAt(strProgram, {"show", "C"});
    EXPECT_EQ(show.nStatus, 0) << show.strErr;

    const CProgramRun render = RunProgramAt(strProgram, {"render", "C", "-o", dir.File("c.png")});
    EXPECT_EQ(render.nStatus, 1);
    EXPECT_NE(render.strErr.find("cannot load " + placed(ChordModulePaths()[0])), std::string::npos)
        << render.strErr;

    const CProgramRun strum = RunProgramAt(strProgram, {"strum", "C", "-o", dir.File("c.wav")}, {{"SDL_AUDIODRIVER", "dummy"}});
    EXPECT_EQ(strum.nStatus, 1);
    EXPECT_NE(strum.strErr.find("cannot load " + placed(ChordModulePaths()[1])), std::string::npos)
        << strum.strErr;
    EXPECT_FALSE(std::ifstream(dir.File("c.wav")).good());
}

} // namespace
