// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <vector>

namespace theory
{

// The fretting fingers, index (1) to little (4).
inline constexpr int kFingerCount = 4;
// The frets a held shape spans at most, first finger to fourth: the stretch the book's
// voicings keep to.
inline constexpr int kHandReachFrets = 4;

// One finger lying flat across neighbouring strings at one fret. Strings are counted from
// the lowest-sounding one, 0, up.
struct SBarre
{
    int m_nFret = 0;
    int m_nFirst = 0;
    int m_nLast = 0;
    int m_nFinger = 1;

    bool operator==(const SBarre&) const = default;
};

// How the fretting hand holds a shape, as a songbook prints it: a finger for each string
// from the lowest-sounding one (0 for an open or muted string) and the barres.
struct SHandFingering
{
    std::vector<int> m_fingers;
    std::vector<SBarre> m_barres;

    bool operator==(const SHandFingering&) const = default;
};

// The fingering a hand would choose for frets given from the lowest-sounding string and
// counted from the nut (-1 muted, 0 open, above 0 stopped). It uses as
// few and as natural fingers as it can: the index lies across its whole fret where the
// other fingers cannot hold its strings, a ring or little finger across neighbouring
// strings on a higher fret (x35553), and each finger reaches about one fret beyond the
// last. False with strWhy set when no hand of four fingers holds the shape.
bool FingerShape(const std::vector<int>& frets, SHandFingering& fingering, std::wstring& strWhy);

// A fingering given from outside (a song's "fingers") checked against its shape: one
// finger 1 to 4 on each stopped string, 0 on the others, each finger on one fret, the
// fingers in fret order, and a finger on several strings lying across them as a barre
// can. The barres follow from the fingers. False with strWhy set when the hand cannot.
bool CheckFingering(const std::vector<int>& frets, const std::vector<int>& fingers, SHandFingering& fingering,
                    std::wstring& strWhy);

} // namespace theory
