// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <vector>

// The sound files strum writes, each through libsndfile, in mono: the pocket voice at
// its own rate, a modelled voice at the rate it was made at, 16-bit in WAV and FLAC.
enum class ESoundFormat
{
    Wav,  // 8-bit unsigned PCM: the voices' own samples, as the device plays them
    Flac, // 8-bit signed PCM, lossless: the same samples, each less 128
    Ogg,  // Vorbis, which is lossy
};

// The file name extensions of the formats, in lower case: wav (the first), flac, ogg.
std::vector<std::string> SoundFileExtensions();
// The format of one of those extensions.
ESoundFormat SoundFormatForExtension(const std::string& strExtension);
