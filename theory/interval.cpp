// SPDX-License-Identifier: MIT
#include "interval.h"

#include <cstdlib>

namespace theory
{

namespace
{

constexpr int kScaleSteps = 7;
// Semitones of the degrees 1 to 7 of the major scale.
constexpr int kMajorScale[kScaleSteps] = {0, 2, 4, 5, 7, 9, 11};
// Longest alteration a name may carry: bb or ##.
constexpr int kMaxAlter = 2;

int NaturalSemitones(int nDegree)
{
    const int nStep = nDegree - 1;
    return kMajorScale[nStep % kScaleSteps] + kPitchClassCount * (nStep / kScaleSteps);
}

// The alteration that takes a natural pitch class to the wanted one, nearest first.
int AlterBetween(int nNatural, int nWanted)
{
    const int nUp = PitchClassOf(nWanted - nNatural);
    return nUp > kPitchClassCount / 2 ? nUp - kPitchClassCount : nUp;
}

} // namespace

std::optional<SInterval> ParseInterval(std::wstring_view strName)
{
    int nAlter = 0;
    while (!strName.empty() && (strName[0] == L'b' || strName[0] == L'#') && std::abs(nAlter) < kMaxAlter)
    {
        const int nStep = strName[0] == L'#' ? 1 : -1;
        if (nAlter != 0 && nAlter != nStep)
            return std::nullopt;
        nAlter += nStep;
        strName.remove_prefix(1);
    }
    // Degrees of a chord go up to the thirteenth and rarely beyond; two digits are plenty.
    if (strName.empty() || strName.size() > 2 || strName[0] == L'0')
        return std::nullopt;
    int nDegree = 0;
    for (const wchar_t ch : strName)
    {
        if (ch < L'0' || ch > L'9')
            return std::nullopt;
        nDegree = nDegree * 10 + (ch - L'0');
    }
    return SInterval{nDegree, NaturalSemitones(nDegree) + nAlter};
}

std::wstring IntervalName(const SInterval& interval)
{
    const int nAlter = interval.m_nSemitones - NaturalSemitones(interval.m_nDegree);
    return std::wstring(static_cast<std::size_t>(std::abs(nAlter)), nAlter > 0 ? L'#' : L'b') +
           std::to_wstring(interval.m_nDegree);
}

SInterval UsualInterval(int nSemitones)
{
    static constexpr int kDegree[kPitchClassCount] = {1, 2, 2, 3, 3, 4, 4, 5, 6, 6, 7, 7};
    const int nClass = PitchClassOf(nSemitones);
    return SInterval{kDegree[nClass], nClass};
}

SNoteName SpellAbove(const SNoteName& root, const SInterval& interval)
{
    SNoteName note;
    note.m_nLetter = (root.m_nLetter + interval.m_nDegree - 1) % kScaleSteps;
    note.m_nAlter = AlterBetween(kMajorScale[note.m_nLetter], root.PitchClass() + interval.m_nSemitones);
    return note;
}

SNoteName SpellInKey(int nPitchClass, const SNoteName& tonic)
{
    return SpellAbove(tonic, UsualInterval(nPitchClass - tonic.PitchClass()));
}

} // namespace theory
