// SPDX-License-Identifier: MIT
#pragma once

#include "chord.h"
#include "instrument.h"
#include "pitch_model.h"
#include "string_voice.h"

#include <array>
#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>

class CPluckedLiveStream;
struct SPluckedVoice;

// The six string voices of the chosen chord and the pitch state they sound by: the
// note table, the tuning and each string's frequency, all by string slot (slot 0 the
// highest string). A slot's voice is made the first time a chord sounds that string,
// and lives until DestroyVoices or the end of the object.
class CStringVoices
{
public:
    using NoteTable = std::array<double, pitch::kNoteTableSize>;
    using Tuning = std::array<std::int32_t, CChord::kStringCount>;
    using StringFrequencies = std::array<double, CChord::kStringCount>;
    using VoiceSlots = std::array<std::unique_ptr<CStringVoice>, CChord::kStringCount>;

    // With the pitch tables set and no voice yet.
    CStringVoices();
    // The voices go slot 5 first.
    virtual ~CStringVoices();

    CStringVoices(const CStringVoices&) = delete;
    CStringVoices& operator=(const CStringVoices&) = delete;

    // Stores the 52 notes and the six tuning offsets; entries 52 to 99 stay as they are.
    void InitPitchTables();
    // Sets the six frequencies for the chord, 0.0 for a silent string; no voice changes.
    void ComputeStringFrequencies(const CChord& chord);
    // Sets the frequencies, then, slot 5 first, re-synthesizes each existing voice (also
    // at 0.0) or makes one for a sounding string. A voice that cannot be allocated leaves
    // its slot empty.
    void UpdateVoices(const CChord& chord);
    // Starts the slot's voice when it exists and its frequency is not 0.0, and then
    // answers true, also when the output refused the samples.
    bool PlayString(int nSlot);
    // Deletes each slot's voice, if any, and clears the slot; slot 5 first.
    void DestroyVoices();
    void DestroyVoice(int nSlot);

    // The slots whose frequency is not 0.0, one bit per slot.
    unsigned GetSoundingMask() const;
    // The slots that PlayString starts: sounding, with a voice.
    unsigned GetPlayableMask() const;

    // The strings sound through a modelled voice at their real pitch from now on, or
    // through their own voices again for none. The voices and the frequencies above stay
    // as they are, so that what plays and what is lit do not change.
    void SetPluckedVoice(const SPluckedVoice* pVoice);
    const SPluckedVoice* GetPluckedVoice() const;

    // Whether the six voices hold the instrument's strings, one voice a string.
    static bool Holds(const theory::SInstrument& instrument)
    {
        return instrument.StringCount() == CChord::kStringCount;
    }
    // The strings are tuned as this six-string instrument is (one that Holds), capo and all, from the next
    // chord voiced: the pocket voice sounds each an octave above its real pitch, from the
    // note table where the table holds it, by the table's own rule below and above it.
    // The standard guitar without a capo is the pitch model's own tuning again.
    void SetInstrument(const theory::SInstrument& instrument);
    // When the output started the slot's last tone, where it knows; never for a
    // modelled voice.
    std::optional<std::chrono::steady_clock::time_point> GetStartTime(int nSlot) const;

    const NoteTable& GetNoteTable() const { return m_noteTable; }
    const Tuning& GetTuning() const { return m_tuning; }
    const StringFrequencies& GetStringFrequencies() const { return m_stringFreq; }
    const VoiceSlots& GetVoices() const { return m_voices; }
    CStringVoice* GetVoice(int nSlot) const { return m_voices[nSlot].get(); }

private:
    NoteTable m_noteTable{};
    Tuning m_tuning{};
    StringFrequencies m_stringFreq{};
    VoiceSlots m_voices;
    // Of the chord last voiced: each slot's real pitch, 0.0 for a silent string.
    StringFrequencies m_realFreq{};
    std::unique_ptr<CPluckedLiveStream> m_pPlucked;
    theory::SInstrument m_instrument = theory::StandardGuitar();
    // Tuned otherwise than the pitch model: the frequencies come from m_instrument.
    bool m_bRetuned = false;
};
