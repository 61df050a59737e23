// SPDX-License-Identifier: MIT
// velantro-chord chordpro export and import, run as a user runs them: on the test book,
// on the whole shipped book out and back in, and against chordii, the reference
// implementation of ChordPro.
#include "chord_program.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace
{

// One line of our export: {define: NAME base-fret N frets a b c d e f}.
struct CDefine
{
    std::string strName;
    std::string strBaseFret;
    std::vector<std::string> frets; // x for a muted string
};

bool ParseDefine(const std::string& strLine, CDefine& define)
{
    if (strLine.rfind("{define: ", 0) != 0 || strLine.back() != '}')
        return false;
    std::istringstream words(strLine.substr(9, strLine.size() - 10));
    std::string strBaseFret;
    std::string strFrets;
    words >> define.strName >> strBaseFret >> define.strBaseFret >> strFrets;
    define.frets.clear();
    for (std::string strFret; words >> strFret;)
        define.frets.push_back(strFret);
    const auto isFret = [](const std::string& strFret) {
        return strFret == "x" || (!strFret.empty() && strFret.find_first_not_of("0123456789") == std::string::npos);
    };
    return strBaseFret == "base-fret" && isFret(define.strBaseFret) && strFrets == "frets" && define.frets.size() == 6 &&
           std::all_of(define.frets.begin(), define.frets.end(), isFret);
}

// The names of the {define} lines of an export, in order.
std::vector<std::string> DefinedNames(const std::string& strChordPro)
{
    std::vector<std::string> names;
    for (const std::string& strLine : Lines(strChordPro))
    {
        CDefine define;
        if (ParseDefine(strLine, define))
            names.push_back(define.strName);
        else
            ADD_FAILURE() << "not a define line: " << strLine;
    }
    return names;
}

class VelantroChordChordPro : public testing::Test
{
protected:
    void SetUp() override { m_dir.Write("velantro.txt", kTestBook); }

    // A command on the test book.
    CProgramRun Run(std::vector<std::string> args) const
    {
        args.insert(args.begin(), {"--library", m_dir.File("velantro.txt")});
        return RunChordProgram(args);
    }

    // Each case of "chordpro <strAction> <args>" is refused: a status other than 0,
    // nothing on standard output, and one line of error that names what was wrong.
    void ExpectEachRefused(const std::string& strAction,
                           const std::vector<std::pair<std::vector<std::string>, std::string>>& cases) const
    {
        for (const auto& [args, strNamed] : cases)
        {
            std::vector<std::string> command{"chordpro", strAction};
            command.insert(command.end(), args.begin(), args.end());
            const CProgramRun run = Run(command);
            EXPECT_NE(run.nStatus, 0) << strNamed;
            EXPECT_EQ(run.strOut, "");
            EXPECT_EQ(Lines(run.strErr).size(), 1u) << run.strErr;
            EXPECT_NE(run.strErr.find(strNamed), std::string::npos) << run.strErr;
        }
    }

    CScratchDir m_dir;
};

struct CExportCase
{
    std::vector<std::string> args; // after "chordpro export"
    const char* pszText;
};

TEST_F(VelantroChordChordPro, ExportWritesOneDefinePerVoicing)
{
    const CExportCase cases[] = {
        // The default: each name's first voicing, as ChordPro keeps one definition a name.
        {{"C", "Cm7"}, "{define: C base-fret 1 frets x 3 2 0 1 0}\n{define: Cm7 base-fret 1 frets x 3 1 3 1 x}\n"},
        {{"C", "--voicings", "all"},
         "{define: C base-fret 1 frets x 3 2 0 1 0}\n{define: C(3fr) base-fret 3 frets x 1 3 3 3 1}\n"
         "{define: C(8fr) base-fret 8 frets 1 3 3 2 1 1}\n"},
        // One voicing by its label; names as guitarists type them.
        {{"C (8fr)"}, "{define: C base-fret 8 frets 1 3 3 2 1 1}\n"},
        {{"Db", "Ebmin", "--voicings", "all"},
         "{define: C# base-fret 1 frets x 4 3 1 2 1}\n{define: Ebm base-fret 1 frets x x 1 3 4 2}\n"},
        {{"E"}, "{define: E base-fret 1 frets 0 2 2 1 0 0}\n"},
    };
    for (const CExportCase& exportCase : cases)
    {
        std::vector<std::string> args{"chordpro", "export"};
        args.insert(args.end(), exportCase.args.begin(), exportCase.args.end());
        const CProgramRun run = Run(args);
        SCOPED_TRACE(exportCase.args.front());
        EXPECT_EQ(run.nStatus, 0) << run.strErr;
        EXPECT_EQ(run.strOut, exportCase.pszText);
    }

    const CProgramRun all = Run({"chordpro", "export", "--all"});
    EXPECT_EQ(all.nStatus, 0) << all.strErr;
    EXPECT_EQ(DefinedNames(all.strOut),
              (std::vector<std::string>{"C", "Cm7", "Cmaj7", "Csus4", "Caug", "Cdim", "Cdim7", "Cm7b5", "Cmmaj7", "C#",
                                        "C#m7", "Ebm", "E"}));
    const CProgramRun file = Run({"chordpro", "export", "--all", "--voicings", "all", "-o", m_dir.File("book.cho")});
    EXPECT_EQ(file.nStatus, 0) << file.strErr;
    EXPECT_EQ(file.strOut, "");
    EXPECT_EQ(DefinedNames(ReadAll(m_dir.File("book.cho"))).size(), 15u);
}

TEST_F(VelantroChordChordPro, ExportRefusesWhatItCannotDo)
{
    ExpectEachRefused("export", {
        {{}, "--all"},
        {{"C", "--all"}, "--all"},
        {{"Cxyz"}, "\"Cxyz\""},
        {{"C", "--voicings", "some"}, "some"},
        {{"C", "-o", m_dir.File("no-such-dir/c.cho")}, m_dir.File("no-such-dir/c.cho")},
        {{"C", "-o", m_dir.GetPath()}, m_dir.GetPath()},
    });
    EXPECT_EQ(m_dir.List(), std::vector<std::string>{"velantro.txt"});

    const CProgramRun alone = Run({"chordpro"});
    EXPECT_EQ(alone.nStatus, 2);
    EXPECT_NE(alone.strErr.find("export, import"), std::string::npos) << alone.strErr;
}

TEST_F(VelantroChordChordPro, ImportReportsEachRefusalAndWritesTheRest)
{
    m_dir.Write("song.cho", "{title: A song}\n"
                            "{define: Am base-fret 1 frets x 0 2 2 1 0}\n"
                            "[Am]Words\n"
                            "{define: Broken base-fret frets}\n"
                            "{chord: Cm base-fret 3 frets x 1 3 3 2 1}\n"
                            "{define: Hm base-fret 1 frets x 2 4 4 3 2}\n");
    const std::string strBook = m_dir.File("imported.txt");
    const CProgramRun run = Run({"chordpro", "import", m_dir.File("song.cho"), "-o", strBook});
    EXPECT_EQ(run.nStatus, 1);
    EXPECT_EQ(run.strOut, "");
    const std::vector<std::string> errors = Lines(run.strErr);
    ASSERT_EQ(errors.size(), 3u) << run.strErr;
    EXPECT_EQ(errors[0].rfind(m_dir.File("song.cho") + ":4: ", 0), 0u) << errors[0];
    EXPECT_EQ(errors[1].rfind(m_dir.File("song.cho") + ":6: ", 0), 0u) << errors[1];
    EXPECT_NE(errors[2].find("2 chords read, 2 refused"), std::string::npos) << errors[2];

    // The accepted ones, under the roots their names start with, in file order.
    const CProgramRun list = RunChordProgram({"--library", strBook, "list", "--json"});
    EXPECT_EQ(list.nStatus, 0) << list.strErr;
    EXPECT_EQ(list.strErr, "");
    const nlohmann::json chords = nlohmann::json::parse(list.strOut);
    ASSERT_EQ(chords.size(), 2u);
    EXPECT_EQ(chords[0]["name"], "Am");
    EXPECT_EQ(chords[1]["name"], "Cm (3fr)");
    EXPECT_EQ(chords[1]["root"], "C");
    EXPECT_EQ(chords[1]["position"], 3);
    EXPECT_EQ(RunChordProgram({"--library", strBook, "list"}).strOut, "A\nC\n");

    // Without -o the book goes to standard output; all accepted is status 0, and quiet.
    m_dir.Write("good.cho", "{define: E base-fret 1 frets 0 2 2 1 0 0}\n");
    const CProgramRun good = Run({"chordpro", "import", m_dir.File("good.cho")});
    EXPECT_EQ(good.nStatus, 0) << good.strErr;
    EXPECT_NE(good.strOut.find("\nE;E;0;0,2,2,1,0,0\n"), std::string::npos) << good.strOut;
    EXPECT_EQ(good.strErr, "");
}

TEST_F(VelantroChordChordPro, ImportWritesWholeOrNotAtAll)
{
    m_dir.Write("good.cho", "{define: E base-fret 1 frets 0 2 2 1 0 0}\n");
    ExpectEachRefused("import", {
        {{m_dir.File("missing.cho")}, m_dir.File("missing.cho") + ": "},
        {{m_dir.GetPath()}, m_dir.GetPath() + ": "},
        {{m_dir.File("good.cho"), "-o", m_dir.File("no-such-dir/velantro.txt")}, m_dir.File("no-such-dir/velantro.txt")},
        {{m_dir.File("good.cho"), "-o", m_dir.GetPath()}, m_dir.GetPath()},
        {{}, "FILE"},
    });
    EXPECT_EQ(m_dir.List(), (std::vector<std::string>{"good.cho", "velantro.txt"}));

    // Over the book itself: replaced whole, with nothing left beside it.
    const CProgramRun over = Run({"chordpro", "import", m_dir.File("good.cho"), "-o", m_dir.File("velantro.txt")});
    EXPECT_EQ(over.nStatus, 0) << over.strErr;
    EXPECT_EQ(m_dir.List(), (std::vector<std::string>{"good.cho", "velantro.txt"}));
    EXPECT_EQ(Run({"list"}).strOut, "E\n");
}

// The shipped book beside the program, out to ChordPro and back in.
TEST(VelantroChordBook, WholeBookRoundTripsThroughChordPro)
{
    const CScratchDir dir;
    const CProgramRun exported = RunChordProgram({"chordpro", "export", "--all", "--voicings", "all", "-o", dir.File("book.cho")});
    ASSERT_EQ(exported.nStatus, 0) << exported.strErr;
    const CProgramRun imported = RunChordProgram({"chordpro", "import", dir.File("book.cho"), "-o", dir.File("velantro.txt")});
    ASSERT_EQ(imported.nStatus, 0) << imported.strErr;
    EXPECT_EQ(imported.strErr, "") << "nothing refused, nothing said";

    // The same roots, and the same entries name for name and fret for fret.
    const CProgramRun roots = RunChordProgram({"list"});
    const CProgramRun rootsBack = RunChordProgram({"--library", dir.File("velantro.txt"), "list"});
    EXPECT_EQ(rootsBack.strOut, roots.strOut);
    const CProgramRun book = RunChordProgram({"list", "--json"});
    const CProgramRun bookBack = RunChordProgram({"--library", dir.File("velantro.txt"), "list", "--json"});
    ASSERT_EQ(book.nStatus, 0) << book.strErr;
    EXPECT_EQ(bookBack.strErr, "") << "the imported book loads with no message";
    const nlohmann::json original = nlohmann::json::parse(book.strOut);
    const nlohmann::json copy = nlohmann::json::parse(bookBack.strOut);
    ASSERT_EQ(copy.size(), original.size());
    for (std::size_t i = 0; i < original.size(); ++i)
        EXPECT_EQ(copy[i], original[i]) << original[i]["name"];
    testing::Test::RecordProperty("voicings", static_cast<int>(original.size()));
    testing::Test::RecordProperty("roots", static_cast<int>(Lines(roots.strOut).size()));
}

// The global options on the shipped book: the definitions are the instrument's, and
// their frets, counted from the base-fret, are the real frets that show --json gives.
TEST(VelantroChordChordProInstrument, ExportHonoursTheInstrumentOptions)
{
    struct SCase
    {
        std::vector<std::string> options;
        std::string strName;
        const char* pszText;
    };
    const SCase cases[] = {
        {{"--instrument", "ukulele"}, "C", "{define-ukulele: C base-fret 1 frets 0 0 0 3}\n"},
        {{"--capo", "2"}, "C",
         "# capo 2: the frets count from the nut, a string the capo lets ring at fret 2\n"
         "{define: C base-fret 3 frets x 1 3 3 3 1}\n"},
        {{"--tuning", "drop-d"}, "D",
         "# tuning D2 A2 D3 G3 B3 E4: the frets are for these strings, a reader draws them for the tuning it is set "
         "to\n{define: D base-fret 1 frets 0 0 0 2 3 2}\n"},
        // A reader mirrors its own drawing: the text is the right hand's.
        {{"--left-handed"}, "C", "{define: C base-fret 1 frets x 3 2 0 1 0}\n"},
    };
    for (const SCase& exportCase : cases)
    {
        SCOPED_TRACE(exportCase.options.front());
        std::vector<std::string> args = exportCase.options;
        args.insert(args.end(), {"chordpro", "export", exportCase.strName});
        const CProgramRun run = RunChordProgram(args);
        ASSERT_EQ(run.nStatus, 0) << run.strErr;
        EXPECT_EQ(run.strOut, exportCase.pszText);

        args = exportCase.options;
        args.insert(args.end(), {"show", exportCase.strName, "--json"});
        const CProgramRun show = RunChordProgram(args);
        ASSERT_EQ(show.nStatus, 0) << show.strErr;
        const nlohmann::json entry = nlohmann::json::parse(show.strOut);
        std::string strDefine = Lines(run.strOut).back();
        strDefine.pop_back(); // the closing brace
        std::istringstream words(strDefine.substr(strDefine.find("base-fret ") + 10));
        int nBaseFret = 0;
        std::string strFrets;
        words >> nBaseFret >> strFrets;
        std::vector<int> real;
        for (std::string strFret; words >> strFret;)
            real.push_back(strFret == "x" ? -1 : (strFret == "0" ? 0 : std::stoi(strFret) + nBaseFret - 1));
        EXPECT_EQ(entry.at("frets").get<std::vector<int>>(), real) << strDefine;
    }

    const CProgramRun fingers = RunChordProgram({"--instrument", "ukulele", "chordpro", "export", "G", "--fingers"});
    EXPECT_EQ(fingers.nStatus, 0) << fingers.strErr;
    EXPECT_EQ(fingers.strOut, "{define-ukulele: G base-fret 1 frets 0 2 3 2 fingers 0 1 3 2}\n");
}

// The import of this program passes over the definitions its export writes for another
// instrument, as it does any reader's.
TEST(VelantroChordChordProInstrument, ImportPassesOverAnotherInstrumentsExport)
{
    CScratchDir dir;
    ASSERT_EQ(RunChordProgram({"--instrument", "ukulele", "chordpro", "export", "C", "-o", dir.File("uke.cho")}).nStatus, 0);
    const CProgramRun run = RunChordProgram({"chordpro", "import", dir.File("uke.cho")});
    EXPECT_EQ(run.nStatus, 0) << run.strErr;
    EXPECT_NE(run.strErr.find("ukulele, passed over"), std::string::npos) << run.strErr;
}

// chordii run in a folder of the test's own, with no settings file of the user's.
class VelantroChordChordii : public testing::Test
{
protected:
    int RunChordii(const std::string& strArguments) const
    {
        const std::string strCommand = "cd '" + m_dir.GetPath() + "' && env -u CHORDIIRC -u CHORDRC HOME='" +
                                       m_dir.GetPath() + "' '" CHORDII "' " + strArguments;
        return std::system(strCommand.c_str());
    }

    CScratchDir m_dir;
};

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

TEST_F(VelantroChordChordii, RendersEveryExportedChordWithoutWarning)
{
    for (const char* pszVoicings : {"first", "all"})
    {
        SCOPED_TRACE(pszVoicings);
        const CProgramRun run = RunChordProgram({"chordpro", "export", "--all", "--voicings", pszVoicings});
        ASSERT_EQ(run.nStatus, 0) << run.strErr;
        const std::vector<std::string> names = DefinedNames(run.strOut);
        ASSERT_FALSE(names.empty());

        // A song that plays every chord it defines, so that chordii draws each grid.
        std::string strSong = "{title: Every chord of the book}\n" + run.strOut;
        for (const std::string& strName : names)
            strSong += "[" + strName + "]la\n";
        m_dir.Write("song.cho", strSong);
        ASSERT_EQ(RunChordii("-o out.ps song.cho 2> err.txt"), 0) << ReadAll(m_dir.File("err.txt"));
        EXPECT_EQ(ReadAll(m_dir.File("err.txt")), "");

        // A grid is drawn as "(NAME) frets from the low string base-fret ... dots".
        const std::string strPostScript = ReadAll(m_dir.File("out.ps"));
        ASSERT_FALSE(strPostScript.empty());
        for (const std::string& strLine : Lines(run.strOut))
        {
            CDefine define;
            ASSERT_TRUE(ParseDefine(strLine, define)) << strLine;
            std::string strGrid = PostScriptString(define.strName);
            for (const std::string& strFret : define.frets)
                strGrid += " " + (strFret == "x" ? std::string("-1") : strFret);
            strGrid += " " + define.strBaseFret + " ";
            EXPECT_NE(strPostScript.find(strGrid), std::string::npos) << strGrid;
        }
        RecordProperty(std::string("rendered_") + pszVoicings, static_cast<int>(names.size()));
    }
}

// A capo's export, its comment line and real frets, is drawn by chordii where the hand
// and the capo are.
TEST_F(VelantroChordChordii, RendersTheExportAboveACapo)
{
    const CProgramRun run = RunChordProgram({"--capo", "2", "chordpro", "export", "--all"});
    ASSERT_EQ(run.nStatus, 0) << run.strErr;
    std::string strSong = "{title: Above a capo}\n" + run.strOut;
    std::vector<CDefine> defines;
    for (const std::string& strLine : Lines(run.strOut))
    {
        if (strLine.front() == '#')
            continue;
        CDefine define;
        ASSERT_TRUE(ParseDefine(strLine, define)) << strLine;
        defines.push_back(define);
        strSong += "[" + define.strName + "]la\n";
    }
    ASSERT_FALSE(defines.empty());
    m_dir.Write("song.cho", strSong);
    ASSERT_EQ(RunChordii("-o out.ps song.cho 2> err.txt"), 0) << ReadAll(m_dir.File("err.txt"));
    EXPECT_EQ(ReadAll(m_dir.File("err.txt")), "");
    const std::string strPostScript = ReadAll(m_dir.File("out.ps"));
    for (const CDefine& define : defines)
    {
        std::string strGrid = PostScriptString(define.strName);
        for (const std::string& strFret : define.frets)
            strGrid += " " + (strFret == "x" ? std::string("-1") : strFret);
        strGrid += " " + define.strBaseFret + " ";
        EXPECT_NE(strPostScript.find(strGrid), std::string::npos) << strGrid;
    }
}

TEST_F(VelantroChordChordii, ItsOwnTableImportsAndLoads)
{
    ASSERT_EQ(RunChordii("-d > table.cho 2> err.txt"), 0) << ReadAll(m_dir.File("err.txt"));
    const std::string strTable = ReadAll(m_dir.File("table.cho"));
    int nDefines = 0;
    for (std::size_t n = strTable.find("{define"); n != std::string::npos; n = strTable.find("{define", n + 1))
        ++nDefines;
    ASSERT_GT(nDefines, 0);

    // The whole table comes in, its names in parentheses, C(add9) and A7(9+), as Cadd9 and
    // A7#9: the import takes every directive and says nothing.
    const CProgramRun run = RunChordProgram({"chordpro", "import", m_dir.File("table.cho"), "-o", m_dir.File("velantro.txt")});
    EXPECT_EQ(run.nStatus, 0) << run.strErr;
    EXPECT_EQ(run.strErr, "");
    EXPECT_EQ(nDefines, 361);
    const int nRead = nDefines;

    const CProgramRun list = RunChordProgram({"--library", m_dir.File("velantro.txt"), "list", "--json"});
    EXPECT_EQ(list.nStatus, 0) << list.strErr;
    EXPECT_EQ(list.strErr, "") << "the accepted chords load with no message";
    EXPECT_EQ(nlohmann::json::parse(list.strOut).size(), static_cast<std::size_t>(nRead));
    RecordProperty("defines", nDefines);
    RecordProperty("imported", nRead);
}

} // namespace
