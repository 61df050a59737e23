// SPDX-License-Identifier: MIT
#pragma once

#include "sound_format.h"

#include <cstdint>
#include <string>
#include <vector>

// Through libsndfile: 8-bit unsigned mono samples at the voices' rate as the bytes of a sound file in
// strBytes; an error text, empty on success.
std::string EncodeSound(const std::vector<std::uint8_t>& samples, ESoundFormat eFormat, std::string& strBytes);
// A modelled voice's samples (full scale 1) at nRate, likewise.
std::string EncodeSound(const std::vector<float>& samples, int nRate, ESoundFormat eFormat, std::string& strBytes);
