// SPDX-License-Identifier: MIT
#include "plucked_voice.h"

#include <cmath>

const SPluckedVoice* FindPluckedVoice(std::string_view strName)
{
    for (const SPluckedVoice& voice : kPluckedVoices)
        if (strName == voice.m_pszName)
            return &voice;
    return nullptr;
}

double EqualTemperedFrequency(double dPitch)
{
    return 440.0 * std::exp2((dPitch - 69.0) / 12.0);
}
