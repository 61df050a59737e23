// SPDX-License-Identifier: MIT
// The program as installed, started the way a user starts it: through the bin/ symlink
// of an installed tree (VELANTRO_INSTALLED_PROGRAM). It must find the chord book beside
// its real executable, draw a chord chosen with a real click, and end cleanly.
#include "chord_picture.h"
#include "velantro_session.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace
{

constexpr int kExitTimeoutMs = 5000;

TEST(InstalledProgramTest, StartedThroughItsSymlinkItFindsTheBookAndDrawsAChord)
{
    const char* pszProgram = std::getenv("VELANTRO_INSTALLED_PROGRAM");
    ASSERT_NE(pszProgram, nullptr) << "VELANTRO_INSTALLED_PROGRAM names the installed bin/velantro";
    const std::filesystem::path program(pszProgram);
    ASSERT_TRUE(std::filesystem::is_symlink(program)) << program;
    const std::filesystem::path target = std::filesystem::read_symlink(program);
    EXPECT_TRUE(target.is_relative()) << "an absolute link breaks when the tree moves: " << target;
    const std::filesystem::path real = std::filesystem::canonical(program);
    EXPECT_NE(real.parent_path(), std::filesystem::canonical(program.parent_path()));
    EXPECT_TRUE(std::filesystem::exists(real.parent_path() / "velantro.txt"));

    const CVelantroSession::Choice choice = CVelantroSession::FindChord(
        [](const CChord& chord) { return chord.GetPosition() > 0; }, 6, 1);
    ASSERT_NE(choice.pChord, nullptr);

    CVelantroSession session;
    ASSERT_TRUE(session.Start({}, program.string())) << session.GetError();
    EXPECT_EQ(session.CountStderrLines("Could not open source file: ", true), 0) << session.GetStderr();
    EXPECT_EQ(session.WaitForOtherWindow(500), 0u) << "a message box opened; stderr:\n" << session.GetStderr();
    const CScreenImage window = session.CaptureWindow();
    EXPECT_TRUE(session.ShowsRoot(window)) << "no root shown";
    EXPECT_TRUE(session.ShowsChords(window)) << "no chords listed";

    ASSERT_TRUE(session.Choose(choice));
    const CScreenImage diagram = session.SettledDiagram();
    const auto diffs = chord_picture::Differences(diagram, *choice.pChord, 0);
    EXPECT_TRUE(diffs.empty()) << diffs.size() << " differences from the chord's diagram, first: "
                               << (diffs.empty() ? "" : diffs.front());

    ASSERT_TRUE(session.Display().SendCloseRequest(session.MainWindow()));
    ASSERT_TRUE(session.WaitForExit(kExitTimeoutMs));
    EXPECT_EQ(session.Child().GetExitCode(), 0) << session.GetStderr();
    EXPECT_EQ(session.SanitizerReports(), "");
}

} // namespace
