// SPDX-License-Identifier: MIT
#include "voice_names.h"

#include "instrument.h"
#include "plucked_voice.h"
#include "string_voices.h"

#include <algorithm>
#include <iterator>

std::vector<std::string> VoiceNames()
{
    std::vector<std::string> names{kPocketVoice};
    std::transform(std::begin(kPluckedVoices), std::end(kPluckedVoices), std::back_inserter(names),
                   [](const SPluckedVoice& voice) { return std::string(voice.m_pszName); });
    return names;
}

std::string VoiceProblem(const std::string& strVoice, const theory::SInstrument& instrument)
{
    if (strVoice != kPocketVoice || CStringVoices::Holds(instrument))
        return std::string();
    std::string strModelled;
    for (const SPluckedVoice& voice : kPluckedVoices)
        strModelled += std::string(strModelled.empty() ? "" : ", ") + voice.m_pszName;
    const std::wstring& strName = instrument.m_strName;
    return "the pocket voice has six strings, the " + std::string(strName.begin(), strName.end()) + " " +
           std::to_string(instrument.StringCount()) + "; give --voice with a modelled one (" + strModelled + ")";
}
