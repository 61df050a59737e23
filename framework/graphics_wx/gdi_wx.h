// SPDX-License-Identifier: MIT
#pragma once

#include "graphics/gdi.h"

class wxDC;

// A device context that draws into a toolkit DC owned by the caller, which must outlive
// it; DeleteDC frees the device and leaves the toolkit DC alone.
HDC CreateDeviceOnWxDC(wxDC* pDC);
