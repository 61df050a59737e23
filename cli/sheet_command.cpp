// SPDX-License-Identifier: MIT
// velantro-chord sheet NAME... | --song SONG.cho -o FILE.pdf|FILE.svg|FILE.png: the
// diagrams of many chords on one sheet, with their names, paged.
#include "command.h"

#include "chord.h"
#include "chordpro_import.h"
#include "core/text_converter.h"
#include "picture_options.h"
#include "diagram_render.h"

#include <fstream>
#include <iostream>
#include <iterator>
#include <map>
#include <memory>
#include <sstream>

namespace
{

const std::vector<std::string> kPapers = {"a4", "letter"};
constexpr int kMaxColumns = 12;

// The chords a song uses, [Am] in its lyrics, each once in the order of first use, and
// its own {define}s by name.
struct SSong
{
    std::vector<std::wstring> used;
    std::map<std::wstring, std::wstring> defined; // name to chord book line
};

void ReadSong(const std::wstring& strText, SSong& song)
{
    std::wistringstream lines(strText);
    for (std::wstring strLine; std::getline(lines, strLine);)
    {
        if (!strLine.empty() && strLine.back() == L'\r')
            strLine.pop_back();
        SChordProChord chord;
        std::wstring strWhy;
        switch (ParseChordProLine(strLine, chord, strWhy))
        {
        case EChordProLine::Chord:
        {
            std::wstring strBookLine;
            std::wstring strRoot;
            if (CChordProImport::ToBookLine(chord, strBookLine, strRoot, strWhy))
                song.defined[chord.m_strName] = strBookLine;
            continue;
        }
        case EChordProLine::Malformed:
        case EChordProLine::OtherInstrument:
            continue;
        case EChordProLine::Other:
            break;
        }
        // Directives and comments name no chords that sound.
        const std::size_t nFirst = strLine.find_first_not_of(L" \t");
        if (nFirst == std::wstring::npos || strLine[nFirst] == L'{' || strLine[nFirst] == L'#')
            continue;
        for (std::size_t nOpen = strLine.find(L'['); nOpen != std::wstring::npos; nOpen = strLine.find(L'[', nOpen + 1))
        {
            const std::size_t nClose = strLine.find(L']', nOpen);
            if (nClose == std::wstring::npos)
                break;
            const std::wstring strName = strLine.substr(nOpen + 1, nClose - nOpen - 1);
            // [*text] is an annotation, not a chord.
            if (!strName.empty() && strName.front() != L'*' &&
                std::find(song.used.begin(), song.used.end(), strName) == song.used.end())
                song.used.push_back(strName);
        }
    }
}

class CSheetCommand final : public CCommand
{
public:
    CLI::App* AddTo(CLI::App& app) override
    {
        CLI::App* pCommand = app.add_subcommand(
            "sheet", "Draw many chords' diagrams on one sheet: a PDF of pages, or one SVG or PNG picture");
        CLI::Option* pNames = pCommand->add_option(
            "NAME", m_names, "Chord names in the order to draw them; - reads them from standard input, one a line");
        CLI::Option* pSong = pCommand->add_option(
            "--song", m_strSong,
            "A ChordPro song: every chord it uses, once, in the order of first use, its own {define}s "
            "before the book's");
        pSong->excludes(pNames);
        AddNumberOption(pCommand, "--voicing", m_nVoicing, 1, INT_MAX, "Which voicing of each name, 1 for the first");
        pCommand->add_option("-o,--output", m_strOutput, "The sheet: FILE.pdf, FILE.svg or FILE.png, or - for standard output")
            ->required();
        AddChoiceOption(pCommand, "--format", m_strFormat, PictureFormatNames(),
                        "The sheet's format on standard output, a device or a pipe (default: png); a file's is its extension");
        AddNumberOption(pCommand, "--columns", m_options.nColumns, 1, kMaxColumns, "Diagrams across the sheet");
        AddChoiceOption(pCommand, "--paper", m_strPaper, kPapers, "The paper of a PDF's pages and an SVG's width (default: a4)");
        AddNumberOption(pCommand, "--scale", m_options.picture.nScale, kMinScale, kMaxScale,
                        "A PNG sheet's diagrams at this many times the window's size");
        AddPictureOptions(pCommand, m_options.picture, m_strHighlight);
        pCommand->parse_complete_callback(
            [this]
            {
                if (m_names.empty() && m_strSong.empty())
                    throw CLI::RequiredError("NAME or --song");
            });
        return pCommand;
    }

    CCommandResult Run(CCommandContext& context) override
    {
        if (CCommandResult result = InstrumentPictureOptions(m_options.picture, m_strHighlight, context);
            result.nStatus != 0)
            return result;
        std::string strFormat;
        if (CCommandResult result = ChooseOutputFormat(m_strOutput, m_strFormat, PictureFormatNames(), strFormat);
            result.nStatus != 0)
            return result;
        m_options.ePaper = m_strPaper == "letter" ? EPaper::Letter : EPaper::A4;

        std::vector<const CChord*> chords;
        if (!m_strSong.empty())
        {
            if (CCommandResult result = SongChords(context, chords); result.nStatus != 0)
                return result;
        }
        else
        {
            std::vector<std::string> names;
            if (CCommandResult result = ReadArguments(m_names, std::cin, "chord names", names); result.nStatus != 0)
                return result;
            if (CCommandResult result = context.FindChords(names, m_nVoicing, chords); result.nStatus != 0)
                return result;
        }

        CDiagramPictures pictures;
        std::string strBytes;
        if (std::string strError = pictures.RenderSheet(chords, PictureFormatNamed(strFormat), m_options, strBytes);
            !strError.empty())
            return CCommandResult::Failure(strError);
        return context.WriteOutput(m_strOutput, strBytes);
    }

private:
    CCommandResult SongChords(CCommandContext& context, std::vector<const CChord*>& chords)
    {
        std::ifstream file(m_strSong, std::ios::binary);
        if (!file)
            return CCommandResult::Failure("cannot read the song \"" + WideToUtf8(MultiByteToWide(m_strSong)) + "\"");
        context.NoteInput(m_strSong);
        const std::string strBytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        SSong song;
        ReadSong(MultiByteToWide(strBytes), song);
        if (song.used.empty())
            return CCommandResult::Failure("the song \"" + WideToUtf8(MultiByteToWide(m_strSong)) +
                                           "\" uses no chords");
        std::string strError;
        if (!context.GetLibrary(&strError))
            return CCommandResult::Failure(strError);
        // A song's {define} is a shape of the guitar in standard tuning from the nut: on
        // any other instrument, tuning or capo the book's chord is drawn.
        const bool bOwnDefines = !context.IsBookGenerated();
        for (const std::wstring& strName : song.used)
        {
            if (const auto it = song.defined.find(strName); bOwnDefines && it != song.defined.end())
            {
                m_songChords.push_back(std::make_unique<CChord>(it->second));
                chords.push_back(m_songChords.back().get());
                continue;
            }
            const CChord* pChord = context.FindChord(CChordArguments{WideToUtf8(strName), 1, {}}, &strError);
            if (!pChord)
                return CCommandResult::Failure(strError);
            chords.push_back(pChord);
        }
        return {};
    }

    std::vector<std::string> m_names;
    std::string m_strSong;
    int m_nVoicing = 1;
    std::string m_strOutput;
    std::string m_strFormat;
    std::string m_strPaper = "a4";
    SSheetOptions m_options;
    std::string m_strHighlight = "none";
    std::vector<std::unique_ptr<CChord>> m_songChords; // the song's own definitions
};

const CCommandRegistration registration(35, [] { return std::make_unique<CSheetCommand>(); });

} // namespace
