// SPDX-License-Identifier: MIT
#include "chord_book_generator.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <optional>
#include <set>

#include "chord_book_line.h"
#include "chord_symbol.h"
#include "chord_voicing_rules.h"
#include "hand_fingering.h"
#include "hand_model.h"
#include "instrument.h"
#include "note_names.h"

namespace
{

constexpr int kMaxStrings = CChord::kMaxStringCount;
constexpr int kHighestStart = 12; // the shapes repeat an octave up
constexpr int kNutRows = CChord::kFretRowCount; // a shape at the nut uses rows 1 to 5 as the neck's frets 1 to 5
constexpr std::size_t kWanted = 4; // voicings per name where the neck offers them
constexpr std::size_t kAtLeast = 3;
constexpr int kFarApart = 3;   // frets between the places of the voicings that fill a name
constexpr int kGoodScore = 24; // beyond it a voicing only fills a name that has too few

struct SSearch
{
    const theory::SInstrument* m_pInstrument = nullptr;
    int m_nStrings = 0;
    int m_open[kMaxStrings] = {}; // open pitches by slot
    int m_nFrets = 0;             // of the neck above the nut or the capo
    SHandModel m_hand;
    int m_nRootClass = 0;
    const SChordType* m_pType = nullptr;
    int m_nBassClass = -1;                  // a slash chord's bass, else -1
    std::array<int, 12> m_toneOfInterval{}; // tone index + 1, 0 when not a chord tone
    unsigned m_nRequired = 0;               // a bit for each tone a voicing may not leave out
};

struct SFingering
{
    int m_nFingers = 0;
    int m_nCramped = 0;     // notes on the barre's fret that the barre does not hold
    bool m_bTopBarre = false; // a second finger lies across the top strings (x32333)
    bool m_bBroken = false; // notes on the lowest fret that an open or muted string parts
};

// Fingers a fretted shape needs: one per fretted string, except that one finger lying
// across a run of neighbouring fretted strings holds all of them at the lowest fret, and
// another the top strings that share the highest fret.
SFingering Fingering(const int nNeck[], int nStrings)
{
    int nLowest = 0;
    int nFretted = 0;
    int nOnLowest = 0;
    for (int nSlot = 0; nSlot < nStrings; ++nSlot)
        if (nNeck[nSlot] > 0)
        {
            ++nFretted;
            nLowest = nLowest == 0 ? nNeck[nSlot] : std::min(nLowest, nNeck[nSlot]);
        }
    int nBestBarre = 0;
    int nRun = 0;
    int nFirstOnLowest = -1;
    int nLastOnLowest = -1;
    for (int nSlot = 0; nSlot < nStrings; ++nSlot)
    {
        if (nNeck[nSlot] <= 0)
            nRun = 0;
        else if (nNeck[nSlot] == nLowest)
        {
            ++nOnLowest;
            nBestBarre = std::max(nBestBarre, ++nRun);
            nFirstOnLowest = nFirstOnLowest < 0 ? nSlot : nFirstOnLowest;
            nLastOnLowest = nSlot;
        }
    }
    SFingering fingering;
    fingering.m_nFingers = nBestBarre > 1 ? nFretted - nBestBarre + 1 : nFretted;
    fingering.m_nCramped = nBestBarre > 1 ? nOnLowest - nBestBarre : 0;
    for (int nSlot = nFirstOnLowest + 1; nSlot < nLastOnLowest; ++nSlot)
        fingering.m_bBroken = fingering.m_bBroken || nNeck[nSlot] <= 0;

    int nTop = -1;
    int nHighest = 0;
    for (int nSlot = nStrings - 1; nSlot >= 0; --nSlot)
        if (nNeck[nSlot] > 0)
        {
            nTop = nSlot;
            nHighest = std::max(nHighest, nNeck[nSlot]);
        }
    int nTopRun = 0;
    while (nTop >= 0 && nTop + nTopRun < nStrings && nNeck[nTop + nTopRun] == nHighest)
        ++nTopRun;
    if (nHighest > nLowest && nTopRun > 1)
    {
        fingering.m_nFingers -= nTopRun - 1;
        fingering.m_bTopBarre = true;
    }
    return fingering;
}

// The voicing's score, or none when it breaks a rule of spelling or playability.
std::optional<int> Assess(const SSearch& search, const int nNeck[])
{
    const int nStrings = search.m_nStrings;
    const SHandModel& hand = search.m_hand;
    const SChordType& type = *search.m_pType;
    const bool bSlash = search.m_nBassClass >= 0;
    int nLowestIndex = 1000;
    int nBassSlot = -1;
    int nLowSlot = -1;
    int nHighSlot = -1;
    int nSounding = 0;
    int nOpen = 0;
    int nMinFret = 0;
    int nMaxFret = 0;
    for (int nSlot = nStrings - 1; nSlot >= 0; --nSlot)
    {
        const int nFret = nNeck[nSlot];
        if (nFret < 0)
            continue;
        const int nIndex = search.m_open[nSlot] + nFret;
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
    // The power chord has two tones, and its two-string form on the bass strings is a
    // standard one (x35xxx).
    const int nLowestTwoStringBass = nStrings - 2;
    if (nSounding < hand.m_nMinStrings &&
        (nSounding < static_cast<int>(type.m_tones.size()) || nBassSlot < nLowestTwoStringBass))
        return std::nullopt;
    const int nBassInterval = theory::PitchClassOf(nLowestIndex - search.m_nRootClass);
    const bool bRootBass = nBassInterval == 0;
    if (bSlash ? theory::PitchClassOf(nLowestIndex) != search.m_nBassClass
               : !bRootBass && !type.m_bInversion && hand.m_bRootInBass)
        return std::nullopt;

    // A slash chord's notes above its bass spell the chord on their own.
    unsigned nSounded = 0; // a bit for each tone of the type

    for (int nSlot = 0; nSlot < nStrings; ++nSlot)
    {
        if (nNeck[nSlot] < 0)
            continue;
        const int nIndex = search.m_open[nSlot] + nNeck[nSlot];
        if (bSlash && nIndex == nLowestIndex)
            continue;
        const int nTone =
            search.m_toneOfInterval[static_cast<std::size_t>(theory::PitchClassOf(nIndex - search.m_nRootClass))];
        if (nTone == 0)
            return std::nullopt;
        nSounded |= 1u << (nTone - 1);
    }
    int nOmitted = 0;
    for (std::size_t i = 0; i < type.m_tones.size(); ++i)
        if (!(nSounded & (1u << i)))
        {
            if (i == 0 || !type.MayOmit(type.m_tones[i].m_strRole))
                return std::nullopt;
            ++nOmitted;
        }

    int nMutedBelow = 0; // below the bass: they keep the root at the bottom
    int nMuted = 0;
    int nInnerMuted = 0;
    bool bForbiddenMute = false;
    for (int nSlot = 0; nSlot < nStrings; ++nSlot)
        if (nNeck[nSlot] < 0)
        {
            if (nSlot > nLowSlot)
                ++nMutedBelow;
            else
                ++nMuted;
            if (nSlot > nHighSlot && nSlot < nLowSlot)
            {
                ++nInnerMuted;
                // The thumb that frets a slash chord's bass damps the string above it.
                bForbiddenMute = bForbiddenMute || !(type.m_bInnerMute || (bSlash && nSlot == nBassSlot - 1));
            }
        }
    if (bForbiddenMute)
        return std::nullopt;
    const SFingering fingering = Fingering(nNeck, nStrings);
    if (fingering.m_nFingers > hand.m_nFingers)
        return std::nullopt;

    const int nSpan = nMaxFret > 0 ? nMaxFret - nMinFret + 1 : 1;
    int nScore = 2 * nMutedBelow + 4 * nMuted + 8 * nInnerMuted;
    nScore += 2 * fingering.m_nFingers + 4 * fingering.m_nCramped + 2 * (nSpan - 1);
    nScore += 2 * nOmitted;
    if (nSpan == hand.m_nReach)
        nScore += nMaxFret <= kNutRows ? 10 : 4; // the frets near the nut lie widest apart
    if (fingering.m_bBroken)
        nScore += 8;
    if (fingering.m_bTopBarre)
        nScore += 3;
    // A fretted low E beside an open A wants the thumb or a fifth finger.
    int nFrettedAbove = 0;
    for (int nSlot = 0; nSlot < nStrings - 2; ++nSlot)
        nFrettedAbove += nNeck[nSlot] > 0 ? 1 : 0;
    if (nNeck[nStrings - 1] > 0 && nNeck[nStrings - 2] == 0 && nFrettedAbove >= 3)
        nScore += 8;
    if (nOpen > 0 && nMaxFret > hand.m_nOpenReach)
        nScore += 3 * (nMaxFret - hand.m_nOpenReach); // open shapes stay close to the nut
    for (int nSlot = 0; nSlot < 2 && nNeck[nSlot] < 0; ++nSlot)
        nScore += 2; // the top strings carry the melody; players rarely drop them
    // By the bass's string counted from the lowest: the root low down carries the chord.
    static constexpr int kBassStringCost[kMaxStrings] = {0, 1, 4, 10, 16, 20, 24};
    if (hand.m_bRootInBass)
        nScore += kBassStringCost[nStrings - 1 - nBassSlot];
    if (type.m_bInversion && bRootBass)
        nScore -= 3;
    return nScore;
}

// Frets from the lowest fretted to the highest, both counted.
int FrettedSpan(const CNeckShape& shape)
{
    int nMin = 0;
    int nMax = 0;
    for (int nFret : shape)
        if (nFret > 0)
        {
            nMin = nMin == 0 ? nFret : std::min(nMin, nFret);
            nMax = std::max(nMax, nFret);
        }
    return nMax == 0 ? 0 : nMax - nMin + 1;
}

SVoicing VoicingOf(const CNeckShape& shape, int nScore)
{
    SVoicing voicing;
    voicing.m_neck = shape;
    voicing.m_nPosition = ShapePosition(shape);
    voicing.m_nScore = nScore;
    return voicing;
}

std::optional<int> AssessShape(const SSearch& search, const CNeckShape& shape)
{
    return Assess(search, shape.data());
}

// Where the strings chosen so far, from the lowest, leave a shape: none sounds yet, some
// sound, or some sounded and a string above them is muted.
enum class ERun
{
    Silent,
    Sounding,
    Muted
};

// What the strings chosen so far sound, for the rules that Assess would refuse a shape by
// and that cost nothing to know on the way.
struct SSoFar
{
    int m_nMaxFret = -1;
    ERun m_eRun = ERun::Silent;
    unsigned m_nTones = 0; // a bit for each tone of the type that sounds
    int m_nLowest = 1000;  // pitch
    int m_nSounding = 0;
};

// Whether Assess would refuse the shape for its tones or its bass alone: a tone it may not
// leave out, the root lowest, enough strings. A slash chord's bass is not among its
// tones, so its shapes all go to Assess.
bool LacksTones(const SSearch& search, const SSoFar& soFar)
{
    if (search.m_nBassClass >= 0)
        return false;
    if ((soFar.m_nTones & search.m_nRequired) != search.m_nRequired)
        return true;
    if (soFar.m_nSounding < search.m_hand.m_nMinStrings &&
        soFar.m_nSounding < static_cast<int>(search.m_pType->m_tones.size()))
        return true;
    return search.m_hand.m_bRootInBass && !search.m_pType->m_bInversion &&
           theory::PitchClassOf(soFar.m_nLowest - search.m_nRootClass) != 0;
}

// The frets each string may take in one window of the neck.
struct SWindow
{
    std::array<std::vector<int>, kMaxStrings> m_options;
    // A shape below this fret was found in the window below (-1 in the first window).
    int m_nRepeatBelow = -1;
    // Whether a string at this slot or below it (towards slot 0) may take that fret.
    std::array<bool, kMaxStrings> m_bTopFretFrom{};
};

// Every shape of the window's options, each once over the windows: a shape whose frets
// all lie in the window below was found there. Where the type allows no inner mute, a
// shape that would mute a string between sounding ones is not followed (Assess refuses
// it; a slash chord's thumb mute depends on its bass, so its shapes are all followed).
void Enumerate(const SSearch& search, const SWindow& window, int nSlot, int nNeck[], const SSoFar& soFar,
               std::vector<SVoicing>& found)
{
    // The strings left cannot reach the window's top fret, or sound the tones still
    // missing, or make up the strings a chord needs.
    const int nLeft = nSlot + 1;
    if (soFar.m_nMaxFret < window.m_nRepeatBelow && (nSlot < 0 || !window.m_bTopFretFrom[nSlot]))
        return;
    if (search.m_nBassClass < 0 &&
        (std::popcount(search.m_nRequired & ~soFar.m_nTones) > nLeft ||
         soFar.m_nSounding + nLeft <
             std::min(search.m_hand.m_nMinStrings, static_cast<int>(search.m_pType->m_tones.size()))))
        return;
    if (nSlot < 0)
    {
        if (LacksTones(search, soFar))
            return;
        const std::optional<int> nScore = Assess(search, nNeck);
        if (nScore)
            found.push_back(VoicingOf(CNeckShape(nNeck, nNeck + search.m_nStrings), *nScore));
        return;
    }
    const bool bPrune = !search.m_pType->m_bInnerMute && search.m_nBassClass < 0;
    for (int nFret : window.m_options[static_cast<std::size_t>(nSlot)])
    {
        if (bPrune && soFar.m_eRun == ERun::Muted && nFret >= 0)
            continue;
        SSoFar next = soFar;
        next.m_nMaxFret = std::max(soFar.m_nMaxFret, nFret);
        if (nFret >= 0)
        {
            const int nPitch = search.m_open[nSlot] + nFret;
            const int nTone =
                search.m_toneOfInterval[static_cast<std::size_t>(theory::PitchClassOf(nPitch - search.m_nRootClass))];
            next.m_nTones |= nTone > 0 ? 1u << (nTone - 1) : 0u;
            next.m_nLowest = std::min(soFar.m_nLowest, nPitch);
            ++next.m_nSounding;
            next.m_eRun = ERun::Sounding;
        }
        else if (soFar.m_eRun == ERun::Sounding)
            next.m_eRun = ERun::Muted;
        nNeck[nSlot] = nFret;
        Enumerate(search, window, nSlot - 1, nNeck, next, found);
    }
}

// Every playable voicing, the best first.
std::vector<SVoicing> Search(const SSearch& search)
{
    const int nStrings = search.m_nStrings;
    const int nReach = search.m_hand.m_nReach;
    auto isChordNote = [&](int nSlot, int nFret) {
        const int nClass = theory::PitchClassOf(search.m_open[nSlot] + nFret);
        return search.m_toneOfInterval[static_cast<std::size_t>(theory::PitchClassOf(nClass - search.m_nRootClass))] !=
                   0 ||
               nClass == search.m_nBassClass;
    };
    std::vector<SVoicing> found;
    // Up the neck as far as a whole window lies on it.
    const int nHighestStart = std::min(kHighestStart, search.m_nFrets - nReach + 1);
    for (int nStart = 1; nStart <= nHighestStart; ++nStart)
    {
        // Open strings ring only with shapes that fit the rows below the nut.
        const bool bOpen = nStart + nReach - 1 <= kNutRows;
        SWindow window;
        for (int nSlot = 0; nSlot < nStrings; ++nSlot)
        {
            std::vector<int>& slot = window.m_options[static_cast<std::size_t>(nSlot)];
            slot.push_back(-1);
            if (bOpen && isChordNote(nSlot, 0))
                slot.push_back(0);
            for (int nFret = nStart; nFret < nStart + nReach; ++nFret)
                if (isChordNote(nSlot, nFret))
                    slot.push_back(nFret);
        }
        int nNeck[kMaxStrings] = {};
        // A shape below the window's top fret was found in the window below, open strings
        // and all (a window with open strings has one below it with them too).
        window.m_nRepeatBelow = nStart == 1 ? -1 : nStart + nReach - 1;
        for (int nSlot = 0; nSlot < nStrings; ++nSlot)
        {
            const std::vector<int>& slot = window.m_options[static_cast<std::size_t>(nSlot)];
            window.m_bTopFretFrom[static_cast<std::size_t>(nSlot)] =
                (nSlot > 0 && window.m_bTopFretFrom[static_cast<std::size_t>(nSlot - 1)]) ||
                std::find(slot.begin(), slot.end(), window.m_nRepeatBelow) != slot.end();
        }
        Enumerate(search, window, nStrings - 1, nNeck, SSoFar(), found);
    }
    std::sort(found.begin(), found.end(), [](const SVoicing& a, const SVoicing& b) {
        if (a.m_nScore != b.m_nScore)
            return a.m_nScore < b.m_nScore;
        if (a.m_nPosition != b.m_nPosition)
            return a.m_nPosition < b.m_nPosition;
        return a.m_neck < b.m_neck;
    });
    return found;
}

// The book's voicings of one name: the first, the standard forms, the best of the rest,
// and an octave repeat only where nothing else fills the name.
// The shapes a name opens with, from the shape table: its first, the open alternates
// songbooks print beside it, its type's standard forms.
struct SCurated
{
    const CNeckShape* m_pFirst = nullptr;
    std::vector<CNeckShape> m_alternates;
    std::vector<CNeckShape> m_forms;
    // A common chord's open position holds only the shapes a method book shows.
    bool m_bOpenCurated = false;
};

// Whether a songbook could print a fingering of the shape. The search counts fingers
// only; where fingers lie and stretch, the hand's fingering decides.
bool IsHoldable(const CNeckShape& shape)
{
    const std::vector<int> fromLowest(shape.rbegin(), shape.rend());
    theory::SHandFingering fingering;
    std::wstring strWhy;
    return theory::FingerShape(fromLowest, fingering, strWhy);
}

std::vector<SVoicing> Choose(const SSearch& search, const SCurated& curated, const std::set<CNeckShape>& taken)
{
    const CNeckShape* pFirst = curated.m_pFirst;
    const std::vector<SVoicing> found = Search(search);
    std::vector<SVoicing> chosen;
    auto isNew = [&](const SVoicing& candidate) {
        const CNeckShape& shape = candidate.m_neck;
        return taken.count(shape) == 0 && std::none_of(chosen.begin(), chosen.end(), [&](const SVoicing& other) {
            const CNeckShape& otherShape = other.m_neck;
            return SamePitches(shape, otherShape, *search.m_pInstrument) || IsOctaveRepeat(shape, otherShape) ||
                   IsOctaveRepeat(otherShape, shape);
        });
    };
    if (pFirst)
        chosen.push_back(VoicingOf(*pFirst, AssessShape(search, *pFirst).value_or(0)));

    std::vector<SVoicing> standard;
    std::vector<CNeckShape> curatedShapes = curated.m_alternates;
    curatedShapes.insert(curatedShapes.end(), curated.m_forms.begin(), curated.m_forms.end());
    for (const CNeckShape& form : curatedShapes)
    {
        const std::optional<int> nScore = AssessShape(search, form);
        const SVoicing voicing = VoicingOf(form, nScore.value_or(0));
        if (nScore && isNew(voicing))
        {
            standard.push_back(voicing);
            chosen.push_back(voicing);
        }
    }

    std::vector<SVoicing> rest;
    auto farEnough = [&](const SVoicing& candidate, int nGap) {
        return std::all_of(chosen.begin(), chosen.end(), [&](const SVoicing& other) {
            return std::abs(other.m_nPosition - candidate.m_nPosition) >= nGap;
        });
    };
    auto fill = [&](std::size_t nCount, bool bGoodOnly, int nGap) {
        for (const SVoicing& voicing : found)
            if (chosen.size() < nCount && (!bGoodOnly || voicing.m_nScore <= kGoodScore) && isNew(voicing) &&
                farEnough(voicing, nGap) && !(curated.m_bOpenCurated && voicing.m_nPosition == 0) &&
                IsHoldable(voicing.m_neck))
            {
                rest.push_back(voicing);
                chosen.push_back(voicing);
            }
    };
    fill(kWanted, true, kFarApart);
    fill(kAtLeast, false, 1);
    fill(kAtLeast, false, 0);

    // Octave repeats come last, and only where the name still has too few.
    std::vector<SVoicing> repeats;
    for (const SVoicing& lower : chosen)
    {
        CNeckShape shape = lower.m_neck;
        for (int& nFret : shape)
            if (nFret >= 0)
                nFret += 12;
        const std::optional<int> nScore = AssessShape(search, shape);
        // Up to the neck's top fret, and within the hand's reach once the open strings of
        // the shape below are fretted.
        if (chosen.size() + repeats.size() < kAtLeast && nScore && taken.count(shape) == 0 &&
            *std::max_element(shape.begin(), shape.end()) <= search.m_nFrets &&
            FrettedSpan(shape) <= search.m_hand.m_nReach && IsHoldable(shape))
            repeats.push_back(VoicingOf(shape, *nScore));
    }

    // After the first, up the neck: a player reads the list as a walk along the neck. At
    // one position the curated shapes come before the found ones.
    std::vector<SVoicing> book(chosen.begin(), chosen.begin() + (pFirst ? 1 : 0));
    const std::size_t nFirsts = book.size();
    book.insert(book.end(), standard.begin(), standard.end());
    book.insert(book.end(), rest.begin(), rest.end());
    book.insert(book.end(), repeats.begin(), repeats.end());
    std::stable_sort(book.begin() + static_cast<std::ptrdiff_t>(nFirsts), book.end(),
                     [](const SVoicing& a, const SVoicing& b) { return a.m_nPosition < b.m_nPosition; });
    return book;
}

SSearch SearchFor(const theory::SInstrument& instrument, const SHandModel& hand, int nRootClass,
                  const SChordType& type)
{
    SSearch search;
    search.m_pInstrument = &instrument;
    search.m_nStrings = instrument.StringCount();
    for (int nSlot = 0; nSlot < search.m_nStrings; ++nSlot)
        search.m_open[nSlot] = instrument.OpenPitchOfSlot(nSlot);
    search.m_nFrets = instrument.m_nFrets;
    search.m_hand = hand;
    search.m_nRootClass = nRootClass;
    search.m_pType = &type;
    for (std::size_t i = 0; i < type.m_tones.size(); ++i)
    {
        search.m_toneOfInterval[static_cast<std::size_t>(type.m_tones[i].m_nSemitones)] = static_cast<int>(i) + 1;
        if (i == 0 || !type.MayOmit(type.m_tones[i].m_strRole))
            search.m_nRequired |= 1u << i;
    }
    return search;
}

// What tells a voicing apart from the others of its name at its position, in the words
// a player uses, the first that no other of them shares: the string its bass lies on
// (root-6 for the low E string), how many strings sound, how many fingers fret it (a
// barre beyond four), its top note; the shape itself where all of these agree.
std::vector<std::wstring> FormWords(const std::wstring& strRoot, const SChordType& type, bool bSlash,
                                    const SVoicing& voicing, const theory::SInstrument& instrument,
                                    const SHandModel& hand)
{
    theory::SNoteName root;
    theory::ParseNoteName(strRoot, root);
    const int nStrings = static_cast<int>(voicing.m_neck.size());
    const auto pitchOf = [&](int nSlot) {
        return instrument.OpenPitchOfSlot(nSlot) + voicing.m_neck[static_cast<std::size_t>(nSlot)];
    };
    int nBassSlot = -1;
    int nTopSlot = -1;
    int nSounding = 0;
    bool bTwoDigits = false;
    for (int nSlot = 0; nSlot < nStrings; ++nSlot)
        if (voicing.m_neck[static_cast<std::size_t>(nSlot)] >= 0)
        {
            if (nBassSlot < 0 || pitchOf(nSlot) <= pitchOf(nBassSlot))
                nBassSlot = nSlot;
            if (nTopSlot < 0 || pitchOf(nSlot) > pitchOf(nTopSlot))
                nTopSlot = nSlot;
            ++nSounding;
            bTwoDigits = bTwoDigits || voicing.m_neck[static_cast<std::size_t>(nSlot)] > 9;
        }
    const int nBassClass = theory::PitchClassOf(pitchOf(nBassSlot));
    const int nTopClass = theory::PitchClassOf(pitchOf(nTopSlot));
    // Players count a finger for each fretted string.
    const auto nFretted = std::count_if(voicing.m_neck.begin(), voicing.m_neck.end(), [](int nFret) { return nFret > 0; });
    std::wstring strShape = L"shape";
    for (int nSlot = nStrings - 1; nSlot >= 0; --nSlot)
    {
        const int nFret = voicing.m_neck[static_cast<std::size_t>(nSlot)];
        strShape += (bTwoDigits || nSlot == nStrings - 1 ? L"-" : L"") +
                    (nFret < 0 ? std::wstring(L"x") : std::to_wstring(nFret));
    }
    return {(!bSlash && nBassClass == root.PitchClass() ? L"root-" : L"bass-") + std::to_wstring(nBassSlot + 1),
            std::to_wstring(nSounding) + L"-string",
            nFretted == 0 ? std::wstring(L"all-open")
                          : (nFretted > hand.m_nFingers ? std::wstring(L"barre-shape")
                                                        : std::to_wstring(nFretted) + L"-finger"),
            theory::SpellInChord(nTopClass, root, type).Text() + L"-on-top", strShape};
}

// The form of each voicing of one name, empty for the first at each position.
std::vector<std::wstring> FormsOf(const std::wstring& strRoot, const SChordType& type, bool bSlash,
                                  const std::vector<SVoicing>& voicings, const theory::SInstrument& instrument,
                                  const SHandModel& hand)
{
    std::vector<std::vector<std::wstring>> words;
    for (const SVoicing& voicing : voicings)
        words.push_back(FormWords(strRoot, type, bSlash, voicing, instrument, hand));
    std::vector<std::wstring> forms(voicings.size());
    for (std::size_t i = 0; i < voicings.size(); ++i)
    {
        std::vector<std::size_t> others;
        bool bFirstHere = true;
        for (std::size_t j = 0; j < voicings.size(); ++j)
            if (j != i && voicings[j].m_nPosition == voicings[i].m_nPosition)
            {
                others.push_back(j);
                bFirstHere = bFirstHere && j > i;
            }
        for (std::size_t k = 0; !bFirstHere && forms[i].empty() && k < words[i].size(); ++k)
            if (std::none_of(others.begin(), others.end(), [&](std::size_t j) { return words[j][k] == words[i][k]; }))
                forms[i] = words[i][k];
    }
    return forms;
}

std::wstring LineOf(const std::wstring& strRoot, const std::wstring& strName, const std::wstring& strForm,
                    const SVoicing& voicing)
{
    SChordBookLine line{strRoot, FormedName(LabelledName(strName, voicing.m_nPosition), strForm),
                        voicing.m_nPosition, {}, static_cast<int>(voicing.m_neck.size())};
    for (std::size_t nSlot = 0; nSlot < voicing.m_neck.size(); ++nSlot)
        line.m_rows[nSlot] = DiagramRow(voicing.m_neck[nSlot], voicing.m_nPosition);
    return FormatChordBookLine(line) + L"\n";
}

} // namespace

CChordBookGenerator::CChordBookGenerator(const CChordTypeTable& table, const CChordShapeTable& shapes,
                                         const theory::SInstrument& instrument,
                                         const CChordShapeTable* pTuningShapes)
    : m_table(table)
    , m_shapes(shapes)
    , m_pTuningShapes(pTuningShapes)
    , m_instrument(instrument)
    , m_hand(HandModelOf(instrument))
    , m_nTableShift(theory::UsualTuningShift(instrument))
{
}

std::vector<SVoicing> CChordBookGenerator::FindVoicings(int nRootClass, const SChordType& type,
                                                        const std::set<CNeckShape>& taken) const
{
    const SSearch search = SearchFor(m_instrument, m_hand, nRootClass, type);
    // Above a capo the table's shapes sound higher: the shape of the chord below plays
    // this one.
    const int nShapeRoot = theory::PitchClassOf(nRootClass - m_nTableShift.value_or(0));
    SCurated curated;
    // The tuning's own table is written for its bare neck: above a capo its shape of the
    // chord below plays this one.
    const CNeckShape* pTuningFirst =
        m_pTuningShapes ? m_pTuningShapes->FindFirst(theory::PitchClassOf(nRootClass - m_instrument.m_nCapo), type)
                        : nullptr;
    curated.m_pFirst = pTuningFirst ? pTuningFirst : m_shapes.FindFirst(nShapeRoot, type);
    // A table written for another tuning lends only the shapes that still spell the chord.
    if (!pTuningFirst && curated.m_pFirst && !m_nTableShift && !AssessShape(search, *curated.m_pFirst))
        curated.m_pFirst = nullptr;
    curated.m_alternates = m_shapes.AlternatesOf(nShapeRoot, type);
    curated.m_forms = m_shapes.FormsAt(nShapeRoot, type);
    std::erase_if(curated.m_forms, [&](const CNeckShape& form) {
        return *std::max_element(form.begin(), form.end()) > m_instrument.m_nFrets;
    });
    // Only on the table's own tuning does it know every open shape a method book shows.
    curated.m_bOpenCurated = curated.m_pFirst != nullptr && m_nTableShift.has_value();
    return Choose(search, curated, taken);
}

std::vector<SVoicing> CChordBookGenerator::FindSlashVoicings(const SSlashChord& slash,
                                                             const std::set<CNeckShape>& taken) const
{
    SSearch search = SearchFor(m_instrument, m_hand, slash.m_symbol.m_nRootClass, *slash.m_symbol.m_pType);
    search.m_nBassClass = slash.m_symbol.m_nBassClass;
    SCurated curated;
    curated.m_pFirst = &slash.m_first;
    curated.m_alternates = slash.m_alternates;
    return Choose(search, curated, taken);
}

std::string CChordBookGenerator::Generate() const
{
    std::wstring strText =
        m_instrument.m_openPitches == theory::StandardGuitar().m_openPitches
            ? L"# Velantro chord book. Generated by chord_book_generate from tools/chord_types.txt and\n"
              L"# tools/chord_shapes.txt; do not edit.\n"
              L"# root;name;position;frets from the low E string to the high E string\n"
            : L"# Velantro chord book of the " + m_instrument.m_strName + L" tuned " + m_instrument.TuningNotes() +
                  (m_instrument.m_nCapo > 0 ? L", capo " + std::to_wstring(m_instrument.m_nCapo) : L"") +
                  L", generated from the spelling and shape tables.\n"
                  L"# root;name;position;frets from the lowest string to the highest, counted from the " +
                  (m_instrument.m_nCapo > 0 ? L"capo\n" : L"nut\n");
    strText += L"# A negative fret mutes the string and 0 plays it open. Position 0 draws the shape at\n"
               L"# the nut; a position p above 0 puts fret p of the neck on the diagram's first row.\n";
    // The table's slash chords keep their names only on the neck they were written for.
    const bool bSlashChords = m_nTableShift == 0;
    // The second spelling of a root lists what the first did.
    std::vector<std::vector<SVoicing>> typeVoicings[theory::kPitchClassCount];
    for (const theory::SChordBookRoot& root : theory::kChordBookRootSpellings)
    {
        // A root lists each shape once, under the first name it spells.
        std::set<CNeckShape> taken;
        auto write = [&](const std::wstring& strName, const SChordType& type, bool bSlash,
                         const std::vector<SVoicing>& voicings) {
            const std::vector<std::wstring> forms = FormsOf(root.m_pszName, type, bSlash, voicings, m_instrument, m_hand);
            for (std::size_t i = 0; i < voicings.size(); ++i)
            {
                strText += LineOf(root.m_pszName, strName, forms[i], voicings[i]);
                taken.insert(voicings[i].m_neck);
            }
        };
        std::vector<std::vector<SVoicing>>& found = typeVoicings[root.m_nPitchClass];
        const bool bKnown = !found.empty();
        for (std::size_t nType = 0; nType < m_table.GetTypes().size(); ++nType)
        {
            const SChordType& type = m_table.GetTypes()[nType];
            if (!bKnown)
                found.push_back(FindVoicings(root.m_nPitchClass, type, taken));
            write(root.m_pszName + type.m_strSuffix, type, false, found[nType]);
        }
        for (const SSlashChord& slash : m_shapes.GetSlashChords())
            if (bSlashChords && slash.m_symbol.m_strRoot == root.m_pszName)
                write(slash.m_strName, *slash.m_symbol.m_pType, true, FindSlashVoicings(slash, taken));
    }
    return std::string(strText.begin(), strText.end());
}

bool CChordBookGenerator::WriteFile(const std::string& strPath)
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
