// SPDX-License-Identifier: MIT
// velantro-chord render NAME -o FILE.png|FILE.svg: the diagram as the window draws it.
#include "command.h"

#include "diagram_render.h"

namespace
{

const std::vector<std::string> kFormats = {"png", "svg"};

class CRenderCommand final : public CCommand
{
public:
    CLI::App* AddTo(CLI::App& app) override
    {
        CLI::App* pCommand = app.add_subcommand("render", "Draw a chord's diagram as the window does, into a PNG or SVG file");
        m_chord.AddTo(pCommand);
        pCommand->add_option("-o,--output", m_strOutput, "The picture to write: FILE.png or FILE.svg, or - for standard output")
            ->required();
        AddChoiceOption(pCommand, "--format", m_strFormat, kFormats,
                        "The picture's format on standard output, a device or a pipe (default: png); a file's is its extension");
        AddNumberOption(pCommand, "--scale", m_nScale, kMinScale, kMaxScale, "Draw at this many times the window's size");
        AddHighlightOption(pCommand, m_nMask);
        return pCommand;
    }

    CCommandResult Run(CCommandContext& context) override
    {
        std::string strFormat;
        if (CCommandResult result = ChooseOutputFormat(m_strOutput, m_strFormat, kFormats, strFormat); result.nStatus != 0)
            return result;
        std::string strError;
        const CChord* pChord = context.FindChord(m_chord, &strError);
        if (!pChord)
            return CCommandResult::Failure(strError);

        CToolkit toolkit;
        if (strError = toolkit.Start(); !strError.empty())
            return CCommandResult::Failure(strError);
        std::string strBytes;
        strError = strFormat == "png" ? RenderPng(*pChord, m_nScale, m_nMask, strBytes)
                                      : RenderSvg(*pChord, m_nScale, m_nMask, strBytes);
        if (!strError.empty())
            return CCommandResult::Failure(strError);
        return context.WriteOutput(m_strOutput, strBytes);
    }

private:
    CChordArguments m_chord;
    std::string m_strOutput;
    std::string m_strFormat;
    int m_nScale = 1;
    unsigned m_nMask = 0;
};

const CCommandRegistration registration(30, [] { return std::make_unique<CRenderCommand>(); });

} // namespace
