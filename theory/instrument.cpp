// SPDX-License-Identifier: MIT
#include "instrument.h"

#include "note_names.h"

#include <algorithm>
#include <iterator>

namespace theory
{

bool ParseTuning(std::wstring_view strNotes, std::vector<int>& openPitches, std::wstring& strError)
{
    std::vector<int> pitches;
    for (std::size_t nAt = 0; nAt < strNotes.size();)
    {
        if (strNotes[nAt] == L' ' || strNotes[nAt] == L'\t')
        {
            ++nAt;
            continue;
        }
        const std::size_t nEnd = std::min(strNotes.find_first_of(L" \t", nAt), strNotes.size());
        const std::wstring_view strWord = strNotes.substr(nAt, nEnd - nAt);
        int nPitch = 0;
        if (!ParseScientificPitch(strWord, nPitch))
        {
            strError = L"\"" + std::wstring(strWord) + L"\" is not a note with its octave, as E2 or F#3";
            return false;
        }
        pitches.push_back(nPitch);
        nAt = nEnd;
    }
    if (pitches.empty())
    {
        strError = L"a tuning names its open strings from the lowest, as E2 A2 D3 G3 B3 E4";
        return false;
    }
    openPitches = std::move(pitches);
    return true;
}

std::wstring SInstrument::TuningNotes() const
{
    std::wstring strNotes;
    for (int nPitch : m_openPitches)
        strNotes += (strNotes.empty() ? L"" : L" ") + ScientificPitchName(nPitch - m_nCapo);
    return strNotes;
}

const SInstrumentPreset* FindInstrumentPreset(std::wstring_view strName)
{
    const auto it = std::find_if(std::begin(kInstrumentPresets), std::end(kInstrumentPresets),
                                 [&](const SInstrumentPreset& preset) { return strName == preset.m_pszName; });
    return it == std::end(kInstrumentPresets) ? nullptr : &*it;
}

const STuningPreset* FindTuningPreset(const SInstrument& instrument)
{
    for (const STuningPreset& preset : kTuningPresets)
    {
        std::vector<int> openPitches;
        std::wstring strError;
        if (instrument.m_strName != preset.m_pszInstrument || !ParseTuning(preset.m_pszOpen, openPitches, strError))
            continue;
        for (int& nPitch : openPitches)
            nPitch += instrument.m_nCapo;
        if (openPitches == instrument.m_openPitches)
            return &preset;
    }
    return nullptr;
}

std::optional<SInstrument> FindInstrument(std::wstring_view strName, std::wstring_view strTuning,
                                          std::wstring& strError)
{
    const SInstrumentPreset* itInstrument = FindInstrumentPreset(strName);
    if (!itInstrument)
    {
        strError = L"no instrument \"" + std::wstring(strName) + L"\"";
        return std::nullopt;
    }
    SInstrument instrument;
    instrument.m_strName = itInstrument->m_pszName;
    instrument.m_nFrets = itInstrument->m_nFrets;
    const auto itTuning = std::find_if(std::begin(kTuningPresets), std::end(kTuningPresets), [&](const STuningPreset& preset) {
        return strName == preset.m_pszInstrument && (strTuning.empty() || strTuning == preset.m_pszName);
    });
    if (itTuning != std::end(kTuningPresets))
    {
        instrument.m_strTuning = itTuning->m_pszName;
        ParseTuning(itTuning->m_pszOpen, instrument.m_openPitches, strError);
        return instrument;
    }
    std::wstring strWhy;
    if (!ParseTuning(strTuning, instrument.m_openPitches, strWhy))
    {
        strError = L"no tuning \"" + std::wstring(strTuning) + L"\" of the " + instrument.m_strName + L": " + strWhy;
        return std::nullopt;
    }
    instrument.m_strTuning = strTuning;
    return instrument;
}

SInstrument WithCapo(const SInstrument& instrument, int nCapo)
{
    SInstrument capoed = instrument;
    for (int& nPitch : capoed.m_openPitches)
        nPitch += nCapo;
    capoed.m_nFrets -= nCapo;
    capoed.m_nCapo += nCapo;
    return capoed;
}

std::optional<int> UsualTuningShift(const SInstrument& instrument)
{
    std::wstring strError;
    const std::optional<SInstrument> usual = FindInstrument(instrument.m_strName, {}, strError);
    if (!usual || usual->m_openPitches.size() != instrument.m_openPitches.size() || instrument.m_openPitches.empty())
        return std::nullopt;
    const int nShift = instrument.m_openPitches.front() - usual->m_openPitches.front();
    for (std::size_t i = 0; i < instrument.m_openPitches.size(); ++i)
        if (instrument.m_openPitches[i] - usual->m_openPitches[i] != nShift)
            return std::nullopt;
    return nShift;
}

const SInstrument& StandardGuitar()
{
    static const SInstrument guitar = [] {
        std::wstring strError;
        return *FindInstrument(kInstrumentPresets[0].m_pszName, {}, strError);
    }();
    return guitar;
}

} // namespace theory
