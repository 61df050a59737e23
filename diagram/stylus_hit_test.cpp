// SPDX-License-Identifier: MIT
#include "stylus_hit_test.h"

#include "diagram_geometry.h"

unsigned StylusCrossings(std::int32_t nLeft, std::int32_t nTop, std::int32_t nLastX, std::int32_t x, std::int32_t y,
                         bool bLeftHanded)
{
    unsigned nMask = 0;
    if (nTop + kNutOffset < y && y < nTop + kLastFretOffset)
    {
        for (int nSlot = CChord::kStringCount - 1; nSlot >= 0; --nSlot)
        {
            const std::int32_t nStringX = nLeft + StringOffset(nSlot, bLeftHanded);
            if ((nLastX <= nStringX && x > nStringX) || (nLastX >= nStringX && x < nStringX))
                nMask |= 1u << nSlot;
        }
    }
    return nMask;
}
