// SPDX-License-Identifier: MIT
#include "chord_book_generator.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <optional>
#include <set>

#include "chord_book_line.h"
#include "chord_symbol.h"
#include "chord_voicing_rules.h"
#include "instrument.h"
#include "note_names.h"
#include "pitch_model.h"

namespace
{

constexpr int kStrings = CChord::kStringCount;
static_assert(kStrings == theory::kGuitarStringCount, "the book's lines hold the guitar's strings");
constexpr int kReach = 4;         // frets one hand covers without a stretch
constexpr int kHighestStart = 12; // the shapes repeat an octave up
constexpr int kNutRows = CChord::kFretRowCount; // a shape at the nut uses rows 1 to 5 as the neck's frets 1 to 5
constexpr int kOpenReach = 3;     // frets that an open shape reaches without a penalty
constexpr int kMaxFingers = 4;
constexpr int kMinStrings = 3;
constexpr std::size_t kWanted = 4; // voicings per name where the neck offers them
constexpr std::size_t kAtLeast = 3;
constexpr int kFarApart = 3;   // frets between the places of the voicings that fill a name
constexpr int kGoodScore = 24; // beyond it a voicing only fills a name that has too few

struct SSearch
{
    int m_nRootClass = 0;
    const SChordType* m_pType = nullptr;
    int m_nBassClass = -1;                  // a slash chord's bass, else -1
    std::array<int, 12> m_toneOfInterval{}; // tone index + 1, 0 when not a chord tone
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
    int nFirstOnLowest = -1;
    int nLastOnLowest = -1;
    for (int nSlot = 0; nSlot < kStrings; ++nSlot)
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
    for (int nSlot = kStrings - 1; nSlot >= 0; --nSlot)
        if (nNeck[nSlot] > 0)
        {
            nTop = nSlot;
            nHighest = std::max(nHighest, nNeck[nSlot]);
        }
    int nTopRun = 0;
    while (nTop >= 0 && nTop + nTopRun < kStrings && nNeck[nTop + nTopRun] == nHighest)
        ++nTopRun;
    if (nHighest > nLowest && nTopRun > 1)
    {
        fingering.m_nFingers -= nTopRun - 1;
        fingering.m_bTopBarre = true;
    }
    return fingering;
}

// The voicing's score, or none when it breaks a rule of spelling or playability.
std::optional<int> Assess(const SSearch& search, const int nNeck[kStrings])
{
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
    for (int nSlot = kStrings - 1; nSlot >= 0; --nSlot)
    {
        const int nFret = nNeck[nSlot];
        if (nFret < 0)
            continue;
        const int nIndex = pitch::kTuning[nSlot] + nFret;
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
    constexpr int kLowestTwoStringBass = 4;
    if (nSounding < kMinStrings &&
        (nSounding < static_cast<int>(type.m_tones.size()) || nBassSlot < kLowestTwoStringBass))
        return std::nullopt;
    const int nBassInterval = (theory::NoteTablePitchClass(nLowestIndex) - search.m_nRootClass + 12) % 12;
    const bool bRootBass = nBassInterval == 0;
    if (bSlash ? theory::NoteTablePitchClass(nLowestIndex) != search.m_nBassClass : !bRootBass && !type.m_bInversion)
        return std::nullopt;

    // A slash chord's notes above its bass spell the chord on their own.
    std::vector<bool> sounded(type.m_tones.size(), false);
    for (int nSlot = 0; nSlot < kStrings; ++nSlot)
    {
        if (nNeck[nSlot] < 0)
            continue;
        const int nIndex = pitch::kTuning[nSlot] + nNeck[nSlot];
        if (bSlash && nIndex == nLowestIndex)
            continue;
        const int nTone = search.m_toneOfInterval[static_cast<std::size_t>(
            (theory::NoteTablePitchClass(nIndex) - search.m_nRootClass + 12) % 12)];
        if (nTone == 0)
            return std::nullopt;
        sounded[static_cast<std::size_t>(nTone - 1)] = true;
    }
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
    bool bForbiddenMute = false;
    for (int nSlot = 0; nSlot < kStrings; ++nSlot)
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
    const SFingering fingering = Fingering(nNeck);
    if (fingering.m_nFingers > kMaxFingers)
        return std::nullopt;

    const int nSpan = nMaxFret > 0 ? nMaxFret - nMinFret + 1 : 1;
    int nScore = 2 * nMutedBelow + 4 * nMuted + 8 * nInnerMuted;
    nScore += 2 * fingering.m_nFingers + 4 * fingering.m_nCramped + 2 * (nSpan - 1);
    nScore += 2 * nOmitted;
    if (nSpan == kReach)
        nScore += nMaxFret <= kNutRows ? 10 : 4; // the frets near the nut lie widest apart
    if (fingering.m_bBroken)
        nScore += 8;
    if (fingering.m_bTopBarre)
        nScore += 3;
    // A fretted low E beside an open A wants the thumb or a fifth finger.
    int nFrettedAbove = 0;
    for (int nSlot = 0; nSlot < kStrings - 2; ++nSlot)
        nFrettedAbove += nNeck[nSlot] > 0 ? 1 : 0;
    if (nNeck[kStrings - 1] > 0 && nNeck[kStrings - 2] == 0 && nFrettedAbove >= 3)
        nScore += 8;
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

CNeckShape ShapeOf(const SVoicing& voicing)
{
    CNeckShape shape;
    std::copy(voicing.m_nNeck, voicing.m_nNeck + kStrings, shape.begin());
    return shape;
}

SVoicing VoicingOf(const CNeckShape& shape, int nScore)
{
    SVoicing voicing;
    std::copy(shape.begin(), shape.end(), voicing.m_nNeck);
    voicing.m_nPosition = ShapePosition(shape);
    voicing.m_nScore = nScore;
    return voicing;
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
        if (nScore)
            found.push_back(VoicingOf(key, *nScore));
        return;
    }
    for (int nFret : options[nSlot])
    {
        nNeck[nSlot] = nFret;
        Enumerate(search, options, nSlot - 1, nNeck, seen, found);
    }
}

// Every playable voicing, the best first.
std::vector<SVoicing> Search(const SSearch& search)
{
    auto isChordNote = [&](int nSlot, int nFret) {
        const int nClass = theory::NoteTablePitchClass(pitch::kTuning[nSlot] + nFret);
        return search.m_toneOfInterval[static_cast<std::size_t>((nClass - search.m_nRootClass + 12) % 12)] != 0 ||
               nClass == search.m_nBassClass;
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
            if (bOpen && isChordNote(nSlot, 0))
                options[nSlot].push_back(0);
            for (int nFret = nStart; nFret < nStart + kReach; ++nFret)
                if (isChordNote(nSlot, nFret))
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

std::vector<SVoicing> Choose(const SSearch& search, const SCurated& curated, const std::set<CNeckShape>& taken)
{
    const CNeckShape* pFirst = curated.m_pFirst;
    const std::vector<SVoicing> found = Search(search);
    std::vector<SVoicing> chosen;
    auto isNew = [&](const SVoicing& candidate) {
        const CNeckShape shape = ShapeOf(candidate);
        return taken.count(shape) == 0 && std::none_of(chosen.begin(), chosen.end(), [&](const SVoicing& other) {
            const CNeckShape otherShape = ShapeOf(other);
            return SamePitches(shape, otherShape) || IsOctaveRepeat(shape, otherShape) ||
                   IsOctaveRepeat(otherShape, shape);
        });
    };
    if (pFirst)
    {
        int nNeck[kStrings];
        std::copy(pFirst->begin(), pFirst->end(), nNeck);
        chosen.push_back(VoicingOf(*pFirst, Assess(search, nNeck).value_or(0)));
    }

    std::vector<SVoicing> standard;
    std::vector<CNeckShape> curatedShapes = curated.m_alternates;
    curatedShapes.insert(curatedShapes.end(), curated.m_forms.begin(), curated.m_forms.end());
    for (const CNeckShape& form : curatedShapes)
    {
        int nNeck[kStrings];
        std::copy(form.begin(), form.end(), nNeck);
        const std::optional<int> nScore = Assess(search, nNeck);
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
                farEnough(voicing, nGap) && !(curated.m_bOpenCurated && voicing.m_nPosition == 0))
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
        CNeckShape shape = ShapeOf(lower);
        for (int& nFret : shape)
            if (nFret >= 0)
                nFret += 12;
        int nNeck[kStrings];
        std::copy(shape.begin(), shape.end(), nNeck);
        const std::optional<int> nScore = Assess(search, nNeck);
        // Up to the neck's top fret.
        if (chosen.size() + repeats.size() < kAtLeast && nScore && taken.count(shape) == 0 &&
            *std::max_element(shape.begin(), shape.end()) <= theory::StandardGuitar().m_nFrets)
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

SSearch SearchFor(int nRootClass, const SChordType& type)
{
    SSearch search;
    search.m_nRootClass = nRootClass;
    search.m_pType = &type;
    for (std::size_t i = 0; i < type.m_tones.size(); ++i)
        search.m_toneOfInterval[static_cast<std::size_t>(type.m_tones[i].m_nSemitones)] = static_cast<int>(i) + 1;
    return search;
}

// What tells a voicing apart from the others of its name at its position, in the words
// a player uses, the first that no other of them shares: the string its bass lies on
// (root-6 for the low E string), how many strings sound, how many fingers fret it (a
// barre beyond four), its top note; the shape itself where all of these agree.
std::vector<std::wstring> FormWords(const std::wstring& strRoot, const SChordType& type, bool bSlash,
                                    const SVoicing& voicing)
{
    theory::SNoteName root;
    theory::ParseNoteName(strRoot, root);
    int nBassSlot = -1;
    int nTopSlot = -1;
    int nStrings = 0;
    bool bTwoDigits = false;
    for (int nSlot = 0; nSlot < kStrings; ++nSlot)
        if (voicing.m_nNeck[nSlot] >= 0)
        {
            const int nPitch = pitch::kTuning[nSlot] + voicing.m_nNeck[nSlot];
            if (nBassSlot < 0 || nPitch <= pitch::kTuning[nBassSlot] + voicing.m_nNeck[nBassSlot])
                nBassSlot = nSlot;
            if (nTopSlot < 0 || nPitch > pitch::kTuning[nTopSlot] + voicing.m_nNeck[nTopSlot])
                nTopSlot = nSlot;
            ++nStrings;
            bTwoDigits = bTwoDigits || voicing.m_nNeck[nSlot] > 9;
        }
    const int nBassClass = theory::NoteTablePitchClass(pitch::kTuning[nBassSlot] + voicing.m_nNeck[nBassSlot]);
    const int nTopClass = theory::NoteTablePitchClass(pitch::kTuning[nTopSlot] + voicing.m_nNeck[nTopSlot]);
    // Players count a finger for each fretted string.
    const auto nFretted = std::count_if(voicing.m_nNeck, voicing.m_nNeck + kStrings, [](int nFret) { return nFret > 0; });
    std::wstring strShape = L"shape";
    for (int nSlot = kStrings - 1; nSlot >= 0; --nSlot)
    {
        const int nFret = voicing.m_nNeck[nSlot];
        strShape += (bTwoDigits || nSlot == kStrings - 1 ? L"-" : L"") +
                    (nFret < 0 ? std::wstring(L"x") : std::to_wstring(nFret));
    }
    return {(!bSlash && nBassClass == root.PitchClass() ? L"root-" : L"bass-") + std::to_wstring(nBassSlot + 1),
            std::to_wstring(nStrings) + L"-string",
            nFretted == 0 ? std::wstring(L"all-open")
                          : (nFretted > kMaxFingers ? std::wstring(L"barre-shape") : std::to_wstring(nFretted) + L"-finger"),
            theory::SpellInChord(nTopClass, root, type).Text() + L"-on-top", strShape};
}

// The form of each voicing of one name, empty for the first at each position.
std::vector<std::wstring> FormsOf(const std::wstring& strRoot, const SChordType& type, bool bSlash,
                                  const std::vector<SVoicing>& voicings)
{
    std::vector<std::vector<std::wstring>> words;
    for (const SVoicing& voicing : voicings)
        words.push_back(FormWords(strRoot, type, bSlash, voicing));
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
                        voicing.m_nPosition, {}};
    for (int nSlot = 0; nSlot < kStrings; ++nSlot)
        line.m_rows[static_cast<std::size_t>(nSlot)] = DiagramRow(voicing.m_nNeck[nSlot], voicing.m_nPosition);
    return FormatChordBookLine(line) + L"\n";
}

} // namespace

CChordBookGenerator::CChordBookGenerator(const CChordTypeTable& table, const CChordShapeTable& shapes)
    : m_table(table)
    , m_shapes(shapes)
{
}

std::vector<SVoicing> CChordBookGenerator::FindVoicings(int nRootClass, const SChordType& type,
                                                        const std::set<CNeckShape>& taken) const
{
    SCurated curated;
    curated.m_pFirst = m_shapes.FindFirst(nRootClass, type);
    curated.m_alternates = m_shapes.AlternatesOf(nRootClass, type);
    curated.m_forms = m_shapes.FormsAt(nRootClass, type);
    curated.m_bOpenCurated = curated.m_pFirst != nullptr;
    return Choose(SearchFor(nRootClass, type), curated, taken);
}

std::vector<SVoicing> CChordBookGenerator::FindSlashVoicings(const SSlashChord& slash,
                                                             const std::set<CNeckShape>& taken) const
{
    SSearch search = SearchFor(slash.m_symbol.m_nRootClass, *slash.m_symbol.m_pType);
    search.m_nBassClass = slash.m_symbol.m_nBassClass;
    SCurated curated;
    curated.m_pFirst = &slash.m_first;
    curated.m_alternates = slash.m_alternates;
    return Choose(search, curated, taken);
}

std::string CChordBookGenerator::Generate() const
{
    std::wstring strText =
        L"# Velantro chord book. Generated by chord_book_generate from tools/chord_types.txt and\n"
        L"# tools/chord_shapes.txt; do not edit.\n"
        L"# root;name;position;frets from the low E string to the high E string\n"
        L"# A negative fret mutes the string and 0 plays it open. Position 0 draws the shape at\n"
        L"# the nut; a position p above 0 puts fret p of the neck on the diagram's first row.\n";
    for (const theory::SChordBookRoot& root : theory::kChordBookRootSpellings)
    {
        // A root lists each shape once, under the first name it spells.
        std::set<CNeckShape> taken;
        auto write = [&](const std::wstring& strName, const SChordType& type, bool bSlash,
                         const std::vector<SVoicing>& voicings) {
            const std::vector<std::wstring> forms = FormsOf(root.m_pszName, type, bSlash, voicings);
            for (std::size_t i = 0; i < voicings.size(); ++i)
            {
                strText += LineOf(root.m_pszName, strName, forms[i], voicings[i]);
                taken.insert(ShapeOf(voicings[i]));
            }
        };
        for (const SChordType& type : m_table.GetTypes())
            write(root.m_pszName + type.m_strSuffix, type, false, FindVoicings(root.m_nPitchClass, type, taken));
        for (const SSlashChord& slash : m_shapes.GetSlashChords())
            if (slash.m_symbol.m_strRoot == root.m_pszName)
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
