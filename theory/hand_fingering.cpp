// SPDX-License-Identifier: MIT
#include "hand_fingering.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <optional>

namespace theory
{
namespace
{

// Frets beyond one a finger that a hand stretches to, at most: finger j lies at most
// j - i + kMaxStretch frets above finger i.
constexpr int kMaxStretch = 1;

// What makes a fingering harder, in tenths of a finger: each finger put down, the little
// finger, a barre (the index's is the easier), a stretch of a fret beyond the natural
// reach, and two fingers on one fret in the crossed order (the lower finger on the
// higher string). The sum of the finger numbers parts what is otherwise equal, so that
// C is 3 2 1, not 4 3 2.
constexpr int kFingerCost = 10;
constexpr int kLittleCost = 30;
constexpr int kIndexBarreCost = 30;
constexpr int kOtherBarreCost = 50;
constexpr int kStretchCost = 40;
constexpr int kCrossedCost = 10;
// A finger away from its own fret of the hand's place: the index on the lowest stopped
// fret, or on the first when a string sounds open and every finger can reach from the
// nut: the hand stays there (the ukulele's C is the ring finger on fret 3).
constexpr int kDisplacedCost = 3;

std::wstring StringName(int nString)
{
    return L"string " + std::to_wstring(nString + 1) + L" from the lowest";
}

struct SFinger
{
    int m_nFret = 0; // 0 while unused
    int m_nFirst = -1;
    int m_nLast = -1;
    int m_nCount = 0;
};

// The cost of the fingers given for the frets, with the fingering they make, or none with
// the reason in *pWhy, when asked for, when no hand holds them so: the search asks for
// none, since it meets thousands of refusals.
std::optional<int> Assess(const std::vector<int>& frets, const std::vector<int>& fingers, SHandFingering* pFingering,
                          std::wstring* pWhy)
{
    const int nStrings = static_cast<int>(frets.size());
    if (fingers.size() != frets.size())
    {
        if (pWhy)
            *pWhy = std::to_wstring(fingers.size()) + L" fingers for " + std::to_wstring(frets.size()) + L" strings";
        return std::nullopt;
    }
    std::array<SFinger, kFingerCount + 1> used{};
    for (int s = 0; s < nStrings; ++s)
    {
        const int nFret = frets[static_cast<std::size_t>(s)];
        const int nFinger = fingers[static_cast<std::size_t>(s)];
        if (nFret <= 0)
        {
            if (nFinger != 0)
            {
                if (pWhy)
                    *pWhy = StringName(s) + L" is " + (nFret == 0 ? L"open" : L"muted") + L" but given finger " +
                            std::to_wstring(nFinger);
                return std::nullopt;
            }
            continue;
        }
        if (nFinger < 1 || nFinger > kFingerCount)
        {
            if (pWhy)
                *pWhy = StringName(s) + L" is stopped at fret " + std::to_wstring(nFret) + L" and needs a finger 1 to 4, not " +
                        std::to_wstring(nFinger);
            return std::nullopt;
        }
        SFinger& finger = used[static_cast<std::size_t>(nFinger)];
        if (finger.m_nCount > 0 && finger.m_nFret != nFret)
        {
            if (pWhy)
                *pWhy = L"finger " + std::to_wstring(nFinger) + L" cannot stop both fret " + std::to_wstring(finger.m_nFret) +
                        L" and fret " + std::to_wstring(nFret);
            return std::nullopt;
        }
        finger.m_nFret = nFret;
        finger.m_nFirst = finger.m_nCount == 0 ? s : finger.m_nFirst;
        finger.m_nLast = s;
        ++finger.m_nCount;
    }

    const bool bAtNut = std::find(frets.begin(), frets.end(), 0) != frets.end();
    int nHand = 0;
    for (const int nFret : frets)
        if (nFret > 0)
            nHand = nHand == 0 ? nFret : std::min(nHand, nFret);
    if (bAtNut && nHand <= kFingerCount)
        nHand = 1;

    int nCost = 0;
    std::vector<SBarre> barres;
    for (int i = 1; i <= kFingerCount; ++i)
    {
        const SFinger& a = used[static_cast<std::size_t>(i)];
        if (a.m_nCount == 0)
            continue;
        nCost += kFingerCost + i + (i == kFingerCount ? kLittleCost : 0);
        nCost += kDisplacedCost * std::abs(i - (a.m_nFret - nHand + 1));
        for (int j = i + 1; j <= kFingerCount; ++j)
        {
            const SFinger& b = used[static_cast<std::size_t>(j)];
            if (b.m_nCount == 0)
                continue;
            if (b.m_nFret < a.m_nFret)
            {
                if (pWhy)
                    *pWhy = L"finger " + std::to_wstring(j) + L" lies on fret " + std::to_wstring(b.m_nFret) +
                            L", below finger " + std::to_wstring(i) + L" on fret " + std::to_wstring(a.m_nFret);
                return std::nullopt;
            }
            const int nBeyond = b.m_nFret - a.m_nFret - (j - i);
            if (nBeyond > kMaxStretch)
            {
                if (pWhy)
                    *pWhy = L"fingers " + std::to_wstring(i) + L" and " + std::to_wstring(j) + L" cannot reach from fret " +
                            std::to_wstring(a.m_nFret) + L" to fret " + std::to_wstring(b.m_nFret);
                return std::nullopt;
            }
            nCost += std::max(nBeyond, 0) * kStretchCost;
            if (b.m_nFret == a.m_nFret && b.m_nFirst < a.m_nLast)
                nCost += kCrossedCost;
        }
        if (a.m_nCount < 2)
            continue;

        // A finger across strings stops every string between, at its fret or below the
        // fingers beyond it: no open or muted string may lie under it.
        for (int s = a.m_nFirst; s <= a.m_nLast; ++s)
        {
            const int nFret = frets[static_cast<std::size_t>(s)];
            const int nFinger = fingers[static_cast<std::size_t>(s)];
            if (nFret < a.m_nFret || (nFret == a.m_nFret && nFinger != i))
            {
                if (pWhy)
                    *pWhy = L"finger " + std::to_wstring(i) + L" lies across fret " + std::to_wstring(a.m_nFret) + L" from " +
                            StringName(a.m_nFirst) + L" to " + StringName(a.m_nLast) + L", over " + StringName(s) +
                            (nFret <= 0 ? std::wstring(nFret == 0 ? L", which is open" : L", which is muted")
                                        : L" at fret " + std::to_wstring(nFret));
                return std::nullopt;
            }
            // Only the index leaves room for other fingers on the strings it lies across.
            if (i > 1 && nFret != a.m_nFret)
            {
                if (pWhy)
                    *pWhy = L"finger " + std::to_wstring(i) + L" lies flat across fret " + std::to_wstring(a.m_nFret) +
                            L" and leaves no room for finger " + std::to_wstring(nFinger) + L" on " + StringName(s);
                return std::nullopt;
            }
        }
        // A flat finger other than the index lies with its side towards the higher strings:
        // a lower finger cannot reach past it to them.
        for (int s = a.m_nLast + 1; i > 1 && s < nStrings; ++s)
        {
            const int nFinger = fingers[static_cast<std::size_t>(s)];
            if (nFinger > 1 && nFinger < i)
            {
                if (pWhy)
                    *pWhy = L"finger " + std::to_wstring(nFinger) + L" on " + StringName(s) + L" cannot reach past finger " +
                            std::to_wstring(i) + L" lying across fret " + std::to_wstring(a.m_nFret);
                return std::nullopt;
            }
        }
        nCost += i == 1 ? kIndexBarreCost : kOtherBarreCost;
        barres.push_back({a.m_nFret, a.m_nFirst, a.m_nLast, i});
    }
    if (pFingering)
    {
        pFingering->m_fingers = fingers;
        pFingering->m_barres = std::move(barres);
    }
    return nCost;
}

// Tries every finger on each stopped string from string nString up, keeping each finger
// on one fret and the fingers in fret order; keeps the cheapest whole fingering.
void Search(const std::vector<int>& frets, std::vector<int>& fingers, std::array<int, kFingerCount + 1>& fingerFret,
            std::size_t nString, std::optional<int>& best, std::vector<int>& bestFingers)
{
    if (nString == frets.size())
    {
        const std::optional<int> cost = Assess(frets, fingers, nullptr, nullptr);
        if (cost && (!best || *cost < *best))
        {
            best = cost;
            bestFingers = fingers;
        }
        return;
    }
    const int nFret = frets[nString];
    if (nFret <= 0)
    {
        fingers[nString] = 0;
        Search(frets, fingers, fingerFret, nString + 1, best, bestFingers);
        return;
    }
    for (int f = 1; f <= kFingerCount; ++f)
    {
        const int nHeld = fingerFret[static_cast<std::size_t>(f)];
        if (nHeld != 0 && nHeld != nFret)
            continue;
        bool bInOrder = true;
        for (int g = 1; g <= kFingerCount && bInOrder; ++g)
        {
            const int nOther = fingerFret[static_cast<std::size_t>(g)];
            bInOrder = nOther == 0 || (g < f ? nOther <= nFret : g > f ? nOther >= nFret : true);
        }
        if (!bInOrder)
            continue;
        fingerFret[static_cast<std::size_t>(f)] = nFret;
        fingers[nString] = f;
        Search(frets, fingers, fingerFret, nString + 1, best, bestFingers);
        fingerFret[static_cast<std::size_t>(f)] = nHeld;
    }
    fingers[nString] = 0;
}

} // namespace

bool FingerShape(const std::vector<int>& frets, SHandFingering& fingering, std::wstring& strWhy)
{
    std::vector<int> fingers(frets.size(), 0);
    std::array<int, kFingerCount + 1> fingerFret{};
    std::optional<int> best;
    std::vector<int> bestFingers;
    Search(frets, fingers, fingerFret, 0, best, bestFingers);
    if (!best)
    {
        const auto nStopped = std::count_if(frets.begin(), frets.end(), [](int nFret) { return nFret > 0; });
        strWhy = L"no hand of four fingers holds these frets: " + std::to_wstring(nStopped) +
                 L" stopped strings, and no barre lies across enough of them within the hand's reach";
        return false;
    }
    return Assess(frets, bestFingers, &fingering, &strWhy).has_value();
}

bool CheckFingering(const std::vector<int>& frets, const std::vector<int>& fingers, SHandFingering& fingering,
                    std::wstring& strWhy)
{
    return Assess(frets, fingers, &fingering, &strWhy).has_value();
}

} // namespace theory
