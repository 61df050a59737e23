// SPDX-License-Identifier: MIT
#pragma once

#include "instrument.h"

// How a fretting hand meets an instrument's neck: what the book's generator and its
// checker hold a voicing to.
struct SHandModel
{
    int m_nReach = 4;      // frets one hand covers without a stretch
    int m_nFingers = 4;    // fretting fingers
    int m_nMinStrings = 3; // strings a chord sounds, but the power chord's two
    int m_nOpenReach = 3;  // frets that an open shape reaches without a penalty
    // Whether the lowest note must be the chord's root. Not on an instrument whose
    // strings do not lie in pitch order (the ukulele's high G) or whose lowest string
    // sounds too high to be a bass (the mandolin's G3, the baritone ukulele's D3):
    // players voice those by their shapes, whatever note sounds lowest.
    bool m_bRootInBass = true;
};

SHandModel HandModelOf(const theory::SInstrument& instrument);
