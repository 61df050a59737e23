// SPDX-License-Identifier: MIT
#include "instrument.h"

#include "note_names.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace
{

using namespace theory;

// The open strings as scientific pitch names, low to high.
std::wstring Notes(const std::vector<int>& pitches)
{
    std::wstring strNotes;
    for (const int nPitch : pitches)
        strNotes += (strNotes.empty() ? L"" : L" ") + ScientificPitchName(nPitch);
    return strNotes;
}

TEST(Instrument, ReadsATuningFromItsNotesLowToHigh)
{
    std::vector<int> pitches;
    std::wstring strError;
    ASSERT_TRUE(ParseTuning(L"D2 A2 D3 G3 B3 E4", pitches, strError)) << testing::PrintToString(strError);
    EXPECT_EQ(pitches, (std::vector<int>{38, 45, 50, 55, 59, 64}));
    ASSERT_TRUE(ParseTuning(L"  G4\tC4 E4 A4 ", pitches, strError));
    EXPECT_EQ(pitches, (std::vector<int>{67, 60, 64, 69})); // re-entrant: the order as strung

    for (const wchar_t* pszBad : {L"", L"   ", L"D2 A D3", L"D2,A2", L"H2 E3"})
    {
        strError.clear();
        EXPECT_FALSE(ParseTuning(pszBad, pitches, strError)) << testing::PrintToString(std::wstring(pszBad));
        EXPECT_FALSE(strError.empty());
    }
    EXPECT_EQ(pitches, (std::vector<int>{67, 60, 64, 69})) << "a refused tuning leaves the last one";
}

TEST(Instrument, HoldsThePresetsPlayersNameWithTheirOpenStrings)
{
    struct SCase
    {
        const wchar_t* m_pszInstrument;
        const wchar_t* m_pszTuning;
        const wchar_t* m_pszOpen;
    };
    const SCase cases[] = {
        {L"guitar", L"", L"E2 A2 D3 G3 B3 E4"},
        {L"guitar", L"drop-d", L"D2 A2 D3 G3 B3 E4"},
        {L"guitar", L"dadgad", L"D2 A2 D3 G3 A3 D4"},
        {L"guitar", L"open-g", L"D2 G2 D3 G3 B3 D4"},
        {L"guitar", L"open-d", L"D2 A2 D3 F#3 A3 D4"},
        {L"guitar", L"open-e", L"E2 B2 E3 Ab3 B3 E4"},
        {L"guitar", L"half-step-down", L"Eb2 Ab2 C#3 F#3 Bb3 Eb4"},
        {L"guitar", L"whole-step-down", L"D2 G2 C3 F3 A3 D4"},
        {L"guitar7", L"", L"B1 E2 A2 D3 G3 B3 E4"},
        {L"bass", L"", L"E1 A1 D2 G2"},
        {L"ukulele", L"", L"G4 C4 E4 A4"},
        {L"baritone-ukulele", L"standard", L"D3 G3 B3 E4"},
        {L"mandolin", L"", L"G3 D4 A4 E5"},
        {L"guitar", L"C2 G2 C3 G3 C4 E4", L"C2 G2 C3 G3 C4 E4"},
    };
    for (const SCase& c : cases)
    {
        std::wstring strError;
        const std::optional<SInstrument> instrument = FindInstrument(c.m_pszInstrument, c.m_pszTuning, strError);
        ASSERT_TRUE(instrument) << testing::PrintToString(strError);
        EXPECT_EQ(instrument->m_strName, c.m_pszInstrument);
        EXPECT_EQ(Notes(instrument->m_openPitches), c.m_pszOpen);
        EXPECT_GT(instrument->m_nFrets, 12);
    }
    // Every preset reads, and each instrument has its usual tuning first.
    for (const STuningPreset& preset : kTuningPresets)
    {
        std::wstring strError;
        EXPECT_TRUE(FindInstrument(preset.m_pszInstrument, preset.m_pszName, strError)) << testing::PrintToString(strError);
    }
    for (const SInstrumentPreset& preset : kInstrumentPresets)
    {
        std::wstring strError;
        EXPECT_EQ(FindInstrument(preset.m_pszName, {}, strError)->m_strTuning, L"standard");
    }
}

TEST(Instrument, SaysWhyAnInstrumentOrTuningIsUnknown)
{
    std::wstring strError;
    EXPECT_FALSE(FindInstrument(L"banjo", {}, strError));
    EXPECT_NE(strError.find(L"banjo"), std::wstring::npos);
    EXPECT_FALSE(FindInstrument(L"guitar", L"drop-c#", strError));
    EXPECT_NE(strError.find(L"drop-c#"), std::wstring::npos);
    EXPECT_NE(strError.find(L"guitar"), std::wstring::npos);
}

TEST(Instrument, TheStandardGuitarIsTheChordBooksSixStrings)
{
    const SInstrument& guitar = StandardGuitar();
    EXPECT_EQ(guitar.m_strName, L"guitar");
    EXPECT_EQ(guitar.m_strTuning, L"standard");
    EXPECT_EQ(guitar.m_openPitches.size(), static_cast<std::size_t>(kGuitarStringCount));
    EXPECT_EQ(guitar.m_openPitches.front(), 40); // E2
}

} // namespace
