// SPDX-License-Identifier: MIT
#include "hand_model.h"

#include <algorithm>

namespace
{

// Up to B2 a low string sounds as the chord's bass, as on the guitars and the bass; the
// baritone ukulele's D3 and the mandolin's G3 are played by their shapes, whatever note
// falls lowest (the baritone's C is 2010, E lowest).
constexpr int kHighestBassString = 47;

} // namespace

SHandModel HandModelOf(const theory::SInstrument& instrument)
{
    SHandModel hand;
    const std::vector<int>& open = instrument.m_openPitches;
    const int nBare = open.empty() ? 0 : open.front() - instrument.m_nCapo;
    hand.m_bRootInBass = std::is_sorted(open.begin(), open.end()) && nBare <= kHighestBassString;
    return hand;
}
