// SPDX-License-Identifier: MIT
#pragma once

// What tests ask of the drawing layer beyond the program's own calls.

// Drawing objects alive right now, created and not yet deleted (default objects and
// device contexts not counted).
int GetLiveGdiObjectCount();
