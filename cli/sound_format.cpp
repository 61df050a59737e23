// SPDX-License-Identifier: MIT
#include "sound_format.h"

#include <utility>

namespace
{

const std::pair<const char*, ESoundFormat> kExtensions[] = {
    {"wav", ESoundFormat::Wav}, {"flac", ESoundFormat::Flac}, {"ogg", ESoundFormat::Ogg}};

} // namespace

std::vector<std::string> SoundFileExtensions()
{
    std::vector<std::string> extensions;
    for (const auto& [pszExtension, eFormat] : kExtensions)
        extensions.push_back(pszExtension);
    return extensions;
}

ESoundFormat SoundFormatForExtension(const std::string& strExtension)
{
    for (const auto& [pszExtension, eFormat] : kExtensions)
        if (strExtension == pszExtension)
            return eFormat;
    return ESoundFormat::Wav;
}
