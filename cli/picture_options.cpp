// SPDX-License-Identifier: MIT
#include "picture_options.h"

void AddPictureOptions(CLI::App* pCommand, SPictureOptions& options)
{
    AddHighlightOption(pCommand, options.nMask);
}

const std::vector<std::string>& PictureFormatNames()
{
    static const std::vector<std::string> formats = {"png", "svg", "pdf"};
    return formats;
}

EPictureFormat PictureFormatNamed(const std::string& strName)
{
    if (strName == "svg")
        return EPictureFormat::Svg;
    if (strName == "pdf")
        return EPictureFormat::Pdf;
    return EPictureFormat::Png;
}

CCommandResult ReadNames(const std::vector<std::string>& args, std::istream& input, std::vector<std::string>& names)
{
    for (const std::string& strArg : args)
    {
        if (strArg != kStandardStream)
        {
            names.push_back(strArg);
            continue;
        }
        for (std::string strLine; std::getline(input, strLine);)
        {
            if (!strLine.empty() && strLine.back() == '\r')
                strLine.pop_back();
            if (!strLine.empty())
                names.push_back(strLine);
        }
    }
    if (names.empty())
        return CCommandResult::Failure("no chord names on standard input", 2);
    return {};
}
