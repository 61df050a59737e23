// SPDX-License-Identifier: MIT
#include "slash_chord.h"

#include "chord_book_line.h"
#include "chord_notes.h"
#include "hand_fingering.h"
#include "pitch_model.h"

#include <algorithm>
#include <array>
#include <vector>

namespace
{

constexpr int kLowestSlot = CChord::kStringCount - 1;

// Frets of the neck by slot: -1 muted, 0 open.
using CNeckFrets = std::array<std::int32_t, CChord::kStringCount>;

CNeckFrets NeckFrets(const SFingering& fingering)
{
    CNeckFrets frets{};
    for (int nSlot = 0; nSlot < CChord::kStringCount; ++nSlot)
    {
        const std::int32_t nRow = fingering.m_nFret[nSlot];
        frets[static_cast<std::size_t>(nSlot)] = nRow < 0 ? SFingering::kMuted : NeckFret(nRow, fingering.m_nPosition);
    }
    return frets;
}

// The book places a shape at the nut when a string rings open or fret 1 is held (open
// strings cannot be drawn under a base fret), else with its lowest held fret on row 1.
SFingering AtBookPosition(const CNeckFrets& frets)
{
    std::int32_t nLowest = 0;
    bool bOpen = false;
    for (const std::int32_t nFret : frets)
    {
        bOpen = bOpen || nFret == 0;
        if (nFret > 0 && (nLowest == 0 || nFret < nLowest))
            nLowest = nFret;
    }
    SFingering fingering;
    fingering.m_nPosition = bOpen || nLowest <= 1 ? 0 : nLowest;
    for (int nSlot = 0; nSlot < CChord::kStringCount; ++nSlot)
    {
        const std::int32_t nFret = frets[static_cast<std::size_t>(nSlot)];
        fingering.m_nFret[nSlot] = nFret < 0 ? SFingering::kMuted : DiagramRow(nFret, fingering.m_nPosition);
    }
    return fingering;
}

// The held frets' stretch, 0 when nothing is held.
int Stretch(const CNeckFrets& frets)
{
    std::int32_t nLow = 0;
    std::int32_t nHigh = 0;
    for (const std::int32_t nFret : frets)
        if (nFret > 0)
        {
            nLow = nLow == 0 ? nFret : std::min(nLow, nFret);
            nHigh = std::max(nHigh, nFret);
        }
    return nHigh == 0 ? 0 : nHigh - nLow + 1;
}

// Whether the string nBassSlot sounds the lowest note, no other note below it.
bool BassSoundsLowest(const std::vector<SSoundedNote>& notes, int nBassSlot)
{
    const auto bass = std::find_if(notes.begin(), notes.end(), [&](const SSoundedNote& note) { return note.m_nSlot == nBassSlot; });
    return bass != notes.end() && std::all_of(notes.begin(), notes.end(), [&](const SSoundedNote& note) {
               return note.m_nNoteIndex >= bass->m_nNoteIndex;
           });
}

// A string muted between sounding ones only where the type allows it, or next to the
// bass, which the hand damps as it reaches down for it.
bool MutesAsTheBook(const SFingering& fingering, const SChordType& type, int nBassSlot)
{
    int nHighSlot = 0;
    while (nHighSlot < nBassSlot && fingering.m_nFret[nHighSlot] < 0)
        ++nHighSlot;
    for (int nSlot = nHighSlot + 1; nSlot < nBassSlot; ++nSlot)
        if (fingering.m_nFret[nSlot] < 0 && !type.m_bInnerMute && nSlot != nBassSlot - 1)
            return false;
    return true;
}

} // namespace

bool HandCanPlay(const SFingering& fingering)
{
    for (const std::int32_t nRow : fingering.m_nFret)
        if (nRow > CChord::kFretRowCount)
            return false;
    const CNeckFrets neck = NeckFrets(fingering);
    if (Stretch(neck) > theory::kHandReachFrets)
        return false;
    // The hand model counts strings from the low E string up.
    const std::vector<int> frets(neck.rbegin(), neck.rend());
    theory::SHandFingering hand;
    std::wstring strWhy;
    return theory::FingerShape(frets, hand, strWhy);
}

std::optional<SFingering> ComposeOverBass(const SFingering& voicing, const SChordSymbol& slash)
{
    if (!slash.m_pType || slash.m_nBassClass < 0)
        return std::nullopt;
    const CNeckFrets frets = NeckFrets(voicing);
    std::optional<SFingering> best;
    int nBestKept = -1;
    int nBestStretch = 0;
    for (int nBassSlot = kLowestSlot; nBassSlot >= 0; --nBassSlot)
        for (std::int32_t nFret = 0; pitch::NoteIndex(pitch::kTuning[nBassSlot], nFret, 0) >= 0; ++nFret)
        {
            if (theory::NoteTablePitchClass(pitch::NoteIndex(pitch::kTuning[nBassSlot], nFret, 0)) != slash.m_nBassClass)
                continue;
            CNeckFrets shape = frets;
            int nKept = 0;
            for (int nSlot = 0; nSlot < CChord::kStringCount; ++nSlot)
            {
                auto& nShapeFret = shape[static_cast<std::size_t>(nSlot)];
                if (nSlot == nBassSlot)
                {
                    nKept += nShapeFret == nFret ? 1 : 0;
                    nShapeFret = nFret;
                }
                else if (nSlot > nBassSlot)
                    nShapeFret = SFingering::kMuted;
                else
                    nKept += nShapeFret >= 0 ? 1 : 0;
            }
            const SFingering candidate = AtBookPosition(shape);
            const int nStretch = Stretch(shape);
            if (nKept < nBestKept || (nKept == nBestKept && nStretch >= nBestStretch) || !HandCanPlay(candidate))
                continue;
            const std::vector<SSoundedNote> notes = SoundedNotes(candidate);
            if (!BassSoundsLowest(notes, nBassSlot) || !MutesAsTheBook(candidate, *slash.m_pType, nBassSlot) ||
                !CheckChordNotes(slash, notes).empty())
                continue;
            best = candidate;
            nBestKept = nKept;
            nBestStretch = nStretch;
        }
    return best;
}
