// SPDX-License-Identifier: MIT
#include "chordbook_generator.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <optional>
#include <set>

#include "pitch_model.h"

namespace
{

constexpr int kStrings = pitch::kStringCount;
constexpr int kReach = 4;         // frets one hand covers without a stretch
constexpr int kHighestStart = 12; // the shapes repeat an octave up
constexpr int kNutRows = 5;       // a shape at the nut uses rows 1 to 5 as the neck's frets 1 to 5
constexpr int kOpenReach = 3;     // frets that an open shape reaches without a penalty
constexpr int kMaxFingers = 4;
constexpr int kMinStrings = 3;
constexpr std::size_t kWanted = 4; // voicings per type where the neck offers them
constexpr std::size_t kAtLeast = 3;
constexpr int kFarApart = 3;   // frets between the places of voicings of one type
constexpr int kGoodScore = 24; // beyond it a voicing only fills a type that has too few

// Pitch class (0 = C) of a note-table index; the table starts at E.
int PitchClass(int nIndex)
{
    return (nIndex + 4) % 12;
}

struct SSearch
{
    int m_nRootClass = 0;
    const SChordType* m_pType = nullptr;
    std::array<int, 12> m_toneOfInterval{}; // tone index + 1, 0 when not a chord tone
};

struct SFingering
{
    int m_nFingers = 0;
    int m_nCramped = 0; // notes on the barre's fret that the barre does not hold
};

// Fingers a fretted shape needs: one per fretted string, except that one finger lying
// across a run of neighbouring fretted strings holds all of them at the lowest fret.
SFingering Fingering(const int nNeck[kStrings])
{
    int nLowest = 0;
    int nFretted = 0;
    int nOnLowest = 0;
    for (int nSlot = 0; nSlot < kStrings; ++nSlot)
        if (nNeck[nSlot] > 0)
        {
            ++nFretted;
            nLowest = nLowest == 0 ? nNeck[nSlot] : std::min(nLowest, nNeck[nSlot]);
        }
    int nBestBarre = 0;
    int nRun = 0;
    for (int nSlot = 0; nSlot < kStrings; ++nSlot)
    {
        if (nNeck[nSlot] <= 0)
            nRun = 0;
        else if (nNeck[nSlot] == nLowest)
        {
            ++nOnLowest;
            nBestBarre = std::max(nBestBarre, ++nRun);
        }
    }
    SFingering fingering;
    fingering.m_nFingers = nBestBarre > 1 ? nFretted - nBestBarre + 1 : nFretted;
    fingering.m_nCramped = nBestBarre > 1 ? nOnLowest - nBestBarre : 0;
    return fingering;
}

// The voicing's score, or none when it breaks a rule of spelling or playability.
std::optional<int> Assess(const SSearch& search, const int nNeck[kStrings])
{
    const SChordType& type = *search.m_pType;
    std::vector<bool> sounded(type.m_tones.size(), false);
    int nLowestIndex = 1000;
    int nBassSlot = -1;
    int nLowSlot = -1;
    int nHighSlot = -1;
    int nSounding = 0;
    int nOpen = 0;
    int nMinFret = 0;
    int nMaxFret = 0;
    for (int nSlot = kStrings - 1; nSlot >= 0; --nSlot)
    {
        const int nFret = nNeck[nSlot];
        if (nFret < 0)
            continue;
        const int nIndex = pitch::kTuning[nSlot] + nFret;
        sounded[search.m_toneOfInterval[(PitchClass(nIndex) - search.m_nRootClass + 12) % 12] - 1] = true;
        if (nIndex < nLowestIndex)
        {
            nLowestIndex = nIndex;
            nBassSlot = nSlot;
        }
        nLowSlot = std::max(nLowSlot, nSlot);
        nHighSlot = nSlot;
        ++nSounding;
        if (nFret == 0)
            ++nOpen;
        else
        {
            nMinFret = nMinFret == 0 ? nFret : std::min(nMinFret, nFret);
            nMaxFret = std::max(nMaxFret, nFret);
        }
    }
    if (nSounding < kMinStrings)
        return std::nullopt;
    const bool bRootBass = (PitchClass(nLowestIndex) - search.m_nRootClass + 12) % 12 == 0;
    if (!bRootBass && !type.m_bInversion)
        return std::nullopt;
    int nOmitted = 0;
    for (std::size_t i = 0; i < sounded.size(); ++i)
        if (!sounded[i])
        {
            if (i == 0 || !type.MayOmit(type.m_tones[i].m_strRole))
                return std::nullopt;
            ++nOmitted;
        }

    int nMutedBelow = 0; // below the bass: they keep the root at the bottom
    int nMuted = 0;
    int nInnerMuted = 0;
    for (int nSlot = 0; nSlot < kStrings; ++nSlot)
        if (nNeck[nSlot] < 0)
        {
            if (nSlot > nLowSlot)
                ++nMutedBelow;
            else
                ++nMuted;
            if (nSlot > nHighSlot && nSlot < nLowSlot)
                ++nInnerMuted;
        }
    if (nInnerMuted > 0 && !type.m_bInnerMute)
        return std::nullopt;
    const SFingering fingering = Fingering(nNeck);
    if (fingering.m_nFingers > kMaxFingers)
        return std::nullopt;

    const int nSpan = nMaxFret > 0 ? nMaxFret - nMinFret + 1 : 1;
    int nScore = 2 * nMutedBelow + 4 * nMuted + 8 * nInnerMuted;
    nScore += 2 * fingering.m_nFingers + 4 * fingering.m_nCramped + 2 * (nSpan - 1);
    nScore += 2 * nOmitted - 2 * nOpen;
    if (nSpan == kReach)
        nScore += 4;
    if (nOpen > 0 && nMaxFret > kOpenReach)
        nScore += 3 * (nMaxFret - kOpenReach); // open shapes stay close to the nut
    for (int nSlot = 0; nSlot < 2 && nNeck[nSlot] < 0; ++nSlot)
        nScore += 2; // the top strings carry the melody; players rarely drop them
    static constexpr int kBassSlotCost[kStrings] = {20, 16, 10, 4, 1, 0};
    nScore += kBassSlotCost[nBassSlot];
    if (type.m_bInversion && bRootBass)
        nScore -= 3;
    return nScore;
}

int PositionOf(const int nNeck[kStrings])
{
    int nMinFret = 0;
    bool bOpen = false;
    for (int nSlot = 0; nSlot < kStrings; ++nSlot)
    {
        if (nNeck[nSlot] == 0)
            bOpen = true;
        else if (nNeck[nSlot] > 0)
            nMinFret = nMinFret == 0 ? nNeck[nSlot] : std::min(nMinFret, nNeck[nSlot]);
    }
    return bOpen || nMinFret <= 1 ? 0 : nMinFret;
}

void Enumerate(const SSearch& search, const std::array<std::vector<int>, kStrings>& options, int nSlot,
               int nNeck[kStrings], std::set<std::array<int, kStrings>>& seen, std::vector<SVoicing>& found)
{
    if (nSlot < 0)
    {
        std::array<int, kStrings> key;
        std::copy(nNeck, nNeck + kStrings, key.begin());
        if (!seen.insert(key).second)
            return;
        const std::optional<int> nScore = Assess(search, nNeck);
        if (!nScore)
            return;
        SVoicing voicing;
        std::copy(nNeck, nNeck + kStrings, voicing.m_nNeck);
        voicing.m_nPosition = PositionOf(nNeck);
        voicing.m_nScore = *nScore;
        found.push_back(voicing);
        return;
    }
    for (int nFret : options[nSlot])
    {
        nNeck[nSlot] = nFret;
        Enumerate(search, options, nSlot - 1, nNeck, seen, found);
    }
}

bool FarEnough(const std::vector<SVoicing>& chosen, const SVoicing& candidate, int nGap)
{
    return std::all_of(chosen.begin(), chosen.end(), [&](const SVoicing& other) {
        return std::abs(other.m_nPosition - candidate.m_nPosition) >= nGap;
    });
}

std::wstring LineOf(const std::wstring& strRoot, const SChordType& type, const SVoicing& voicing)
{
    std::wstring strLine = strRoot + L";" + strRoot + type.m_strSuffix;
    if (voicing.m_nPosition > 0)
        strLine += L" (" + std::to_wstring(voicing.m_nPosition) + L"fr)";
    strLine += L";" + std::to_wstring(voicing.m_nPosition) + L";";
    for (int nSlot = kStrings - 1; nSlot >= 0; --nSlot)
    {
        int nFret = voicing.m_nNeck[nSlot];
        if (nFret > 0 && voicing.m_nPosition > 0)
            nFret -= voicing.m_nPosition - 1;
        strLine += std::to_wstring(nFret) + (nSlot > 0 ? L"," : L"\n");
    }
    return strLine;
}

} // namespace

CChordbookGenerator::CChordbookGenerator(const CChordTypeTable& table)
    : m_table(table)
{
}

std::vector<SVoicing> CChordbookGenerator::FindVoicings(int nRootClass, const SChordType& type) const
{
    SSearch search;
    search.m_nRootClass = nRootClass;
    search.m_pType = &type;
    for (std::size_t i = 0; i < type.m_tones.size(); ++i)
        search.m_toneOfInterval[static_cast<std::size_t>(type.m_tones[i].m_nSemitones)] = static_cast<int>(i) + 1;
    auto isChordTone = [&](int nSlot, int nFret) {
        const int nInterval = (PitchClass(pitch::kTuning[nSlot] + nFret) - nRootClass + 12) % 12;
        return search.m_toneOfInterval[static_cast<std::size_t>(nInterval)] != 0;
    };

    std::set<std::array<int, kStrings>> seen;
    std::vector<SVoicing> found;
    for (int nStart = 1; nStart <= kHighestStart; ++nStart)
    {
        // Open strings ring only with shapes that fit the rows below the nut.
        const bool bOpen = nStart + kReach - 1 <= kNutRows;
        std::array<std::vector<int>, kStrings> options;
        for (int nSlot = 0; nSlot < kStrings; ++nSlot)
        {
            options[nSlot].push_back(-1);
            if (bOpen && isChordTone(nSlot, 0))
                options[nSlot].push_back(0);
            for (int nFret = nStart; nFret < nStart + kReach; ++nFret)
                if (isChordTone(nSlot, nFret))
                    options[nSlot].push_back(nFret);
        }
        int nNeck[kStrings] = {};
        Enumerate(search, options, kStrings - 1, nNeck, seen, found);
    }

    std::sort(found.begin(), found.end(), [](const SVoicing& a, const SVoicing& b) {
        if (a.m_nScore != b.m_nScore)
            return a.m_nScore < b.m_nScore;
        if (a.m_nPosition != b.m_nPosition)
            return a.m_nPosition < b.m_nPosition;
        return std::lexicographical_compare(a.m_nNeck, a.m_nNeck + kStrings, b.m_nNeck, b.m_nNeck + kStrings);
    });
    std::vector<SVoicing> chosen;
    for (const SVoicing& voicing : found)
        if (chosen.size() < kWanted && voicing.m_nScore <= kGoodScore && FarEnough(chosen, voicing, kFarApart))
            chosen.push_back(voicing);
    for (const SVoicing& voicing : found)
        if (chosen.size() < kAtLeast && FarEnough(chosen, voicing, 1))
            chosen.push_back(voicing);
    std::sort(chosen.begin(), chosen.end(),
              [](const SVoicing& a, const SVoicing& b) { return a.m_nPosition < b.m_nPosition; });
    return chosen;
}

std::string CChordbookGenerator::Generate() const
{
    std::wstring strText =
        L"# Velantro chord book. Generated by chordbook_generate from tools/chord_types.txt; do not edit.\n"
        L"# root;name;position;frets from the low E string to the high E string\n"
        L"# A negative fret mutes the string and 0 plays it open. Position 0 draws the shape at\n"
        L"# the nut; a position p above 0 puts fret p of the neck on the diagram's first row.\n";
    for (std::size_t nRoot = 0; nRoot < std::size(kChordbookRoots); ++nRoot)
        for (const SChordType& type : m_table.GetTypes())
            for (const SVoicing& voicing : FindVoicings(static_cast<int>(nRoot), type))
                strText += LineOf(kChordbookRoots[nRoot], type, voicing);
    return std::string(strText.begin(), strText.end());
}

bool CChordbookGenerator::WriteFile(const std::string& strPath)
{
    m_strError.clear();
    std::ofstream out(strPath, std::ios::binary | std::ios::trunc);
    const std::string strText = Generate();
    if (!out || !out.write(strText.data(), static_cast<std::streamsize>(strText.size())) || !out.flush())
    {
        m_strError = L"cannot write " + std::wstring(strPath.begin(), strPath.end());
        return false;
    }
    return true;
}
