// SPDX-License-Identifier: MIT
#include "voice_names.h"

#include "instrument.h"
#include "plucked_voice.h"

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
    if (strVoice != kPocketVoice || (instrument.m_nCapo == 0 && instrument.m_openPitches ==
                                                                    theory::StandardGuitar().m_openPitches))
        return std::string();
    std::string strModelled;
    for (const SPluckedVoice& voice : kPluckedVoices)
        strModelled += std::string(strModelled.empty() ? "" : ", ") + voice.m_pszName;
    return "the pocket voice sounds the guitar in standard tuning without a capo only; give --voice with a modelled "
           "one (" + strModelled + ")";
}
