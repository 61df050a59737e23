// SPDX-License-Identifier: MIT
#pragma once

#include "private_module.h"
#include "sound_format.h"

#include <memory>
#include <string>

class CChord;
namespace theory
{
struct SInstrument;
}

// What the sound module does for strum and play: the strum of a chord on the instrument
// in a voice (kPocketVoice or a modelled one's name, one that VoiceProblem takes), nGapMs
// from one string to the next.
class CSoundMaker
{
public:
    virtual ~CSoundMaker() = default;
    // The strum as the bytes of a sound file in strBytes; an error text, empty on success.
    virtual std::string EncodeStrum(const CChord& chord, const theory::SInstrument& instrument,
                                    const std::string& strVoice, int nGapMs, ESoundFormat eFormat,
                                    std::string& strBytes) = 0;
    // The strum through the sound device, back when it has rung out; an error text,
    // empty when it played.
    virtual std::string Play(const CChord& chord, const theory::SInstrument& instrument,
                             const std::string& strVoice, int nGapMs) = 0;
};

// The sound module's object; null with strError set when the module cannot be loaded.
inline std::unique_ptr<CSoundMaker> MakeSoundMaker(std::string& strError)
{
    return MakeFromModule<CSoundMaker>(kSoundModule, kSoundEntry, strError);
}
