// SPDX-License-Identifier: MIT
// velantro-chord render NAME -o FILE.png|FILE.svg: the diagram as the window draws it.
#include "command.h"

#include "diagram_render.h"

#include <algorithm>
#include <cctype>

namespace
{

std::string Extension(const std::string& strPath)
{
    const std::size_t nDot = strPath.rfind('.');
    const std::size_t nSlash = strPath.rfind('/');
    if (nDot == std::string::npos || (nSlash != std::string::npos && nDot < nSlash))
        return std::string();
    std::string strExtension = strPath.substr(nDot + 1);
    std::transform(strExtension.begin(), strExtension.end(), strExtension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return strExtension;
}

class CRenderCommand final : public CCommand
{
public:
    CLI::App* AddTo(CLI::App& app) override
    {
        CLI::App* pCommand = app.add_subcommand("render", "Draw a chord's diagram as the window does, into a PNG or SVG file");
        m_chord.AddTo(pCommand);
        pCommand->add_option("-o,--output", m_strOutput, "The picture to write: FILE.png or FILE.svg")->required();
        pCommand->add_option("--scale", m_nScale, "Draw at this many times the window's size")
            ->check(CLI::Range(kMinScale, kMaxScale));
        pCommand->add_option("--highlight", m_strHighlight,
                             "Strings drawn lit, by number: 1 (high E) to 6 (low E), e.g. 6,5, or all");
        return pCommand;
    }

    CCommandResult Run(CCommandContext& context) override
    {
        const std::string strExtension = Extension(m_strOutput);
        if (strExtension != "png" && strExtension != "svg")
            return CCommandResult::Failure("--output: \"" + m_strOutput + "\" is neither a .png nor a .svg file");
        std::string strError;
        const unsigned nMask = ParseHighlight(m_strHighlight, &strError);
        if (!strError.empty())
            return CCommandResult::Failure(strError);
        const CChord* pChord = context.FindChord(m_chord, &strError);
        if (!pChord)
            return CCommandResult::Failure(strError);

        CToolkit toolkit;
        if (strError = toolkit.Start(); !strError.empty())
            return CCommandResult::Failure(strError);
        strError = strExtension == "png" ? RenderPng(*pChord, m_nScale, nMask, m_strOutput)
                                         : RenderSvg(*pChord, m_nScale, nMask, m_strOutput);
        if (!strError.empty())
            return CCommandResult::Failure(strError);
        return {};
    }

private:
    CChordArguments m_chord;
    std::string m_strOutput;
    int m_nScale = 1;
    std::string m_strHighlight;
};

const CCommandRegistration registration(30, [] { return std::make_unique<CRenderCommand>(); });

} // namespace
