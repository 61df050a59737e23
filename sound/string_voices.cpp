// SPDX-License-Identifier: MIT
#include "string_voices.h"

#include "instrument.h"
#include "note_names.h"
#include "plucked_instrument.h"
#include "plucked_live_stream.h"

#include <algorithm>
#include <iterator>
#include <new>

CStringVoices::CStringVoices()
{
    InitPitchTables();
}

CStringVoices::~CStringVoices()
{
    DestroyVoices();
}

void CStringVoices::InitPitchTables()
{
    std::copy(std::begin(pitch::kNoteTable), std::end(pitch::kNoteTable), m_noteTable.begin());
    std::copy(std::begin(pitch::kTuning), std::end(pitch::kTuning), m_tuning.begin());
}

namespace
{

// The pocket voice sounds a string's real pitch an octave up: its table's E3 is the low E
// string, E2.
constexpr int kPocketOctave = 12;

double PocketFrequency(const CStringVoices::NoteTable& noteTable, int nRealPitch)
{
    const int nIndex = nRealPitch + kPocketOctave - theory::kNoteTableFirstPitch;
    return nIndex >= 0 && nIndex < pitch::kNoteCount ? noteTable[static_cast<std::size_t>(nIndex)]
                                                    : EqualTemperedFrequency(nRealPitch + kPocketOctave);
}

} // namespace

void CStringVoices::SetInstrument(const theory::SInstrument& instrument)
{
    m_instrument = instrument;
    m_bRetuned = instrument.m_nCapo != 0 || instrument.m_openPitches != theory::StandardGuitar().m_openPitches;
}

void CStringVoices::ComputeStringFrequencies(const CChord& chord)
{
    if (m_bRetuned)
    {
        for (int nSlot = CChord::kStringCount - 1; nSlot >= 0; --nSlot)
        {
            const int nPitch = ChordStringPitch(chord, nSlot, m_instrument);
            m_stringFreq[nSlot] = nPitch < 0 ? 0.0 : PocketFrequency(m_noteTable, nPitch);
        }
        return;
    }
    const std::int32_t nPosition = chord.GetPosition();
    for (int nSlot = CChord::kStringCount - 1; nSlot >= 0; --nSlot)
    {
        const int nIndex = pitch::NoteIndex(m_tuning[nSlot], chord.GetFret(nSlot), nPosition);
        m_stringFreq[nSlot] = nIndex < 0 ? 0.0 : m_noteTable[nIndex];
    }
}

void CStringVoices::UpdateVoices(const CChord& chord)
{
    ComputeStringFrequencies(chord);
    // Only a string that the pocket voice sounds has a fret on the neck to count from.
    for (int nSlot = 0; nSlot < CChord::kStringCount; ++nSlot)
    {
        const int nPitch = m_stringFreq[nSlot] == 0.0 ? -1 : ChordStringPitch(chord, nSlot, m_instrument);
        m_realFreq[nSlot] = nPitch < 0 ? 0.0 : EqualTemperedFrequency(nPitch);
    }
    for (int nSlot = CChord::kStringCount - 1; nSlot >= 0; --nSlot)
    {
        const int nAmplitude = pitch::kAmplitude[nSlot];
        if (m_voices[nSlot])
            m_voices[nSlot]->Synthesize(m_stringFreq[nSlot], nAmplitude);
        else if (m_stringFreq[nSlot] != 0.0)
            m_voices[nSlot].reset(new (std::nothrow) CStringVoice(m_stringFreq[nSlot], nAmplitude));
    }
}

bool CStringVoices::PlayString(int nSlot)
{
    if (!m_voices[nSlot])
        return false;
    if (m_stringFreq[nSlot] == 0.0)
        return false;
    if (m_pPlucked)
        m_pPlucked->Pluck(CChord::kStringCount - 1 - nSlot, m_realFreq[nSlot]);
    else
        m_voices[nSlot]->Play();
    return true;
}

void CStringVoices::SetPluckedVoice(const SPluckedVoice* pVoice)
{
    if (pVoice == GetPluckedVoice())
        return;
    m_pPlucked.reset();
    if (pVoice)
        m_pPlucked = std::make_unique<CPluckedLiveStream>(*pVoice, CChord::kStringCount);
}

const SPluckedVoice* CStringVoices::GetPluckedVoice() const
{
    return m_pPlucked ? &m_pPlucked->GetVoice() : nullptr;
}

std::optional<std::chrono::steady_clock::time_point> CStringVoices::GetStartTime(int nSlot) const
{
    if (m_pPlucked || !m_voices[nSlot])
        return std::nullopt;
    return m_voices[nSlot]->GetStartTime();
}

void CStringVoices::DestroyVoices()
{
    for (int nSlot = CChord::kStringCount - 1; nSlot >= 0; --nSlot)
        DestroyVoice(nSlot);
}

void CStringVoices::DestroyVoice(int nSlot)
{
    m_voices[nSlot].reset();
}

unsigned CStringVoices::GetSoundingMask() const
{
    unsigned nMask = 0;
    for (int nSlot = 0; nSlot < CChord::kStringCount; ++nSlot)
        if (m_stringFreq[nSlot] != 0.0)
            nMask |= 1u << nSlot;
    return nMask;
}

unsigned CStringVoices::GetPlayableMask() const
{
    unsigned nMask = 0;
    for (int nSlot = 0; nSlot < CChord::kStringCount; ++nSlot)
        if (m_voices[nSlot] && m_stringFreq[nSlot] != 0.0)
            nMask |= 1u << nSlot;
    return nMask;
}
