// SPDX-License-Identifier: MIT
#include "stylus_hit_test.h"

unsigned StylusCrossings(std::int32_t nLeft, std::int32_t nTop, std::int32_t nLastX, std::int32_t x, std::int32_t y)
{
    unsigned nMask = 0;
    if (nTop + 20 < y && y < nTop + 120)
    {
        for (int nSlot = 5; nSlot >= 0; --nSlot)
        {
            const std::int32_t nStringX = nLeft + 14 * (5 - nSlot);
            if ((nLastX <= nStringX && x > nStringX) || (nLastX >= nStringX && x < nStringX))
                nMask |= 1u << nSlot;
        }
    }
    return nMask;
}
