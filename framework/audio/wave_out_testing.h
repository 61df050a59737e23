// SPDX-License-Identifier: MIT
#pragma once

// What tests ask of the shared output device beyond the waveOut calls.

#include "audio/wave_out.h"

// Sample frames per buffer of the output device, 0 while it is closed.
UINT GetOutputBufferFrames();
// The format of the open device; nRate is 0 while it is closed.
WaveOutDeviceFormat GetOutputDeviceFormat();
