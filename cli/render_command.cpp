// SPDX-License-Identifier: MIT
// velantro-chord render NAME... -o FILE.png|FILE.svg|FILE.pdf | --output-dir DIR: the
// diagram as the window draws it, drawn without a display.
#include "command.h"

#include "chord.h"
#include "core/text_converter.h"
#include "picture_options.h"
#include "diagram_render.h"
#include "picture_files.h"

#include <iostream>

namespace
{

class CRenderCommand final : public CCommand
{
public:
    CLI::App* AddTo(CLI::App& app) override
    {
        CLI::App* pCommand =
            app.add_subcommand("render", "Draw chord diagrams as the window does, into PNG, SVG or PDF files");
        pCommand->add_option("NAME", m_names,
                             "Chord names, e.g. C, \"C (3fr)\", Dbm7; - reads them from standard input, one a line")
            ->required();
        AddNumberOption(pCommand, "--voicing", m_nVoicing, 1, INT_MAX, "Which voicing of each name, 1 for the first");
        CLI::Option* pOutput = pCommand->add_option(
            "-o,--output", m_strOutput,
            "The picture of one chord: FILE.png, FILE.svg or FILE.pdf, or - for standard output");
        CLI::Option* pDirectory = pCommand->add_option(
            "--output-dir", m_strDirectory,
            "A directory for one picture a chord, each named after its chord (C#m7/G: C#m7_G.png)");
        pOutput->excludes(pDirectory);
        AddChoiceOption(pCommand, "--format", m_strFormat, PictureFormatNames(),
                        "The pictures' format in --output-dir, on standard output, a device or a pipe (default: png); "
                        "a file's is its extension");
        AddNumberOption(pCommand, "--scale", m_options.nScale, kMinScale, kMaxScale,
                        "Draw at this many times the window's size");
        pCommand->add_flag("--full-surface", m_options.bFullSurface,
                           "The window's whole 240 x 320 surface, not only the drawing and a small margin");
        AddPictureOptions(pCommand, m_options, m_strHighlight);
        pCommand->parse_complete_callback(
            [this]
            {
                if (m_strOutput.empty() && m_strDirectory.empty())
                    throw CLI::RequiredError("--output or --output-dir");
            });
        return pCommand;
    }

    CCommandResult Run(CCommandContext& context) override
    {
        if (CCommandResult result = InstrumentPictureOptions(m_options, m_strHighlight, context); result.nStatus != 0)
            return result;
        std::vector<std::string> names;
        if (CCommandResult result = ReadArguments(m_names, std::cin, "chord names", names); result.nStatus != 0)
            return result;
        if (m_strDirectory.empty() && names.size() != 1)
            return CCommandResult::Failure("--output takes the picture of one chord; for " +
                                               std::to_string(names.size()) + " use --output-dir",
                                           2);
        std::string strFormat = m_strFormat;
        if (!m_strDirectory.empty())
        {
            if (strFormat.empty())
                strFormat = PictureFormatNames().front();
        }
        else if (CCommandResult result = ChooseOutputFormat(m_strOutput, m_strFormat, PictureFormatNames(), strFormat);
                 result.nStatus != 0)
            return result;
        const EPictureFormat eFormat = PictureFormatNamed(strFormat);

        // Every chord is found and drawn before any file is written: a bad name leaves
        // the files as they were.
        std::vector<const CChord*> chords;
        if (CCommandResult result = context.FindChords(names, m_nVoicing, chords); result.nStatus != 0)
            return result;
        CDiagramPictures pictures;
        std::vector<std::string> pictureBytes(chords.size());
        for (std::size_t i = 0; i < chords.size(); ++i)
            if (std::string strError = pictures.Render(*chords[i], eFormat, m_options, pictureBytes[i]);
                !strError.empty())
                return CCommandResult::Failure(strError);

        if (m_strDirectory.empty())
            return context.WriteOutput(m_strOutput, pictureBytes.front());
        std::vector<std::string> paths;
        if (CCommandResult result = PicturePaths(m_strDirectory, chords, strFormat, paths); result.nStatus != 0)
            return result;
        std::vector<std::pair<std::string, std::string_view>> outputs;
        for (std::size_t i = 0; i < chords.size(); ++i)
            outputs.emplace_back(paths[i], pictureBytes[i]);
        return context.WriteOutputs(outputs);
    }

private:
    std::vector<std::string> m_names;
    int m_nVoicing = 1;
    std::string m_strOutput;
    std::string m_strDirectory;
    std::string m_strFormat;
    SPictureOptions m_options;
    std::string m_strHighlight = "none";
};

const CCommandRegistration registration(30, [] { return std::make_unique<CRenderCommand>(); });

} // namespace
