// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace theory
{

// The strings of the chord book's instrument, the guitar in standard tuning.
inline constexpr int kGuitarStringCount = 6;
// The highest fret a capo clamps.
inline constexpr int kMaxCapo = 12;

// An instrument as it is tuned: its strings' (or courses') open pitches from the
// lowest-sounding to the highest, as MIDI numbers; a re-entrant tuning such as the
// ukulele's high G lists its strings in the order they lie, not by pitch. With a capo at
// fret k the open pitches are those the capo lets sound and m_nFrets counts the frets
// above it: the neck plays as a tuning k semitones higher with a shorter neck.
struct SInstrument
{
    std::wstring m_strName;   // "guitar"
    std::wstring m_strTuning; // "standard", "drop-d", or the notes as given
    std::vector<int> m_openPitches;
    int m_nFrets = 0;
    int m_nCapo = 0;

    int StringCount() const { return static_cast<int>(m_openPitches.size()); }
    // The open pitch of a string by the chord book's slot (0 = the highest-lying string).
    int OpenPitchOfSlot(int nSlot) const { return m_openPitches[m_openPitches.size() - 1 - static_cast<std::size_t>(nSlot)]; }
    // The open strings as they lie, low to high, with the capo off: "E2 A2 D3 G3 B3 E4".
    std::wstring TuningNotes() const;
};

// The instruments and tunings players know by name. The first tuning of an instrument is
// its usual one.
struct SInstrumentPreset
{
    const wchar_t* m_pszName;
    int m_nFrets;          // of a common neck
    const char* m_pszShapes; // the table of its standard shapes in its usual tuning, or null
};
struct STuningPreset
{
    const wchar_t* m_pszInstrument;
    const wchar_t* m_pszName;
    const wchar_t* m_pszOpen; // the open strings, low to high, in scientific pitch
    // The table of the shapes players of this tuning learn first, where they differ from
    // the instrument's own (Drop D's D sounds the low D: 000232), or null.
    const char* m_pszShapes = nullptr;
};

inline constexpr SInstrumentPreset kInstrumentPresets[] = {
    {L"guitar", 20, "chord_shapes"},
    {L"guitar7", 24, nullptr},
    {L"bass", 20, nullptr},
    {L"ukulele", 15, "ukulele_shapes"},
    {L"baritone-ukulele", 19, "baritone_ukulele_shapes"},
    {L"mandolin", 20, "mandolin_shapes"},
};

inline constexpr STuningPreset kTuningPresets[] = {
    {L"guitar", L"standard", L"E2 A2 D3 G3 B3 E4"},
    {L"guitar", L"drop-d", L"D2 A2 D3 G3 B3 E4", "drop_d_shapes"},
    {L"guitar", L"dadgad", L"D2 A2 D3 G3 A3 D4"},
    {L"guitar", L"open-g", L"D2 G2 D3 G3 B3 D4", "open_g_shapes"},
    {L"guitar", L"open-d", L"D2 A2 D3 F#3 A3 D4"},
    {L"guitar", L"open-e", L"E2 B2 E3 G#3 B3 E4"},
    {L"guitar", L"half-step-down", L"Eb2 Ab2 Db3 Gb3 Bb3 Eb4"},
    {L"guitar", L"whole-step-down", L"D2 G2 C3 F3 A3 D4"},
    {L"guitar7", L"standard", L"B1 E2 A2 D3 G3 B3 E4"},
    {L"bass", L"standard", L"E1 A1 D2 G2"},
    {L"ukulele", L"standard", L"G4 C4 E4 A4"},
    {L"baritone-ukulele", L"standard", L"D3 G3 B3 E4"},
    {L"mandolin", L"standard", L"G3 D4 A4 E5"},
};

// Reads open strings written low to high and parted by blanks: "D2 A2 D3 G3 B3 E4".
// False with strError saying why when a word is no note in scientific pitch or there
// are no strings.
bool ParseTuning(std::wstring_view strNotes, std::vector<int>& openPitches, std::wstring& strError);

// An instrument by name, tuned by a preset's name or by notes as ParseTuning reads them;
// an empty tuning gives the usual one. Empty with strError set when there is no such
// instrument or tuning.
std::optional<SInstrument> FindInstrument(std::wstring_view strName, std::wstring_view strTuning,
                                          std::wstring& strError);

// The guitar in standard tuning, the chord book's instrument.
const SInstrument& StandardGuitar();

// The instrument with a capo at fret nCapo (0 to kMaxCapo) on its bare neck.
SInstrument WithCapo(const SInstrument& instrument, int nCapo);
// The semitones by which every open string lies above the instrument's usual tuning, the
// one its table of standard shapes is written for: the capo's fret, less a semitone for
// each that the whole tuning lies lower (half-step-down is -1). Empty when the strings
// are tuned otherwise (drop-d, open-g).
std::optional<int> UsualTuningShift(const SInstrument& instrument);

// The preset of the tuning the instrument's strings lie in below its capo, or null when
// they lie in none.
const STuningPreset* FindTuningPreset(const SInstrument& instrument);

// The preset of an instrument by name, or null.
const SInstrumentPreset* FindInstrumentPreset(std::wstring_view strName);

} // namespace theory
