// SPDX-License-Identifier: MIT
#include "fingering.h"

#include "pitch_model.h"

#include <cwctype>

namespace
{

constexpr int kLowestSlot = CChord::kStringCount - 1;
// More digits than any fret of the instrument: longer numbers are refused, not wrapped.
constexpr std::size_t kMaxFretDigits = 3;

std::wstring_view Trim(std::wstring_view str)
{
    while (!str.empty() && std::iswspace(str.front()))
        str.remove_prefix(1);
    while (!str.empty() && std::iswspace(str.back()))
        str.remove_suffix(1);
    return str;
}

// One fret token: x or X, a negative number (muted) or a fret number.
bool ParseFret(std::wstring_view strToken, std::int32_t& nFret)
{
    strToken = Trim(strToken);
    if (strToken == L"x" || strToken == L"X")
    {
        nFret = SFingering::kMuted;
        return true;
    }
    const bool bNegative = !strToken.empty() && strToken[0] == L'-';
    if (bNegative)
        strToken.remove_prefix(1);
    if (strToken.empty() || strToken.size() > kMaxFretDigits)
        return false;
    std::int32_t nValue = 0;
    for (const wchar_t ch : strToken)
    {
        if (ch < L'0' || ch > L'9')
            return false;
        nValue = nValue * 10 + (ch - L'0');
    }
    if (bNegative && nValue == 0)
        return false;
    nFret = bNegative ? SFingering::kMuted : nValue;
    return true;
}

} // namespace

bool ParseFingering(std::wstring_view strFrets, std::int32_t nPosition, SFingering& fingering,
                    std::wstring& strError)
{
    const std::wstring strGiven(Trim(strFrets));
    std::vector<std::wstring_view> tokens;
    const std::wstring_view strText(strGiven);
    if (strText.find(L',') != std::wstring_view::npos)
    {
        std::size_t nStart = 0;
        for (;;)
        {
            const std::size_t nComma = strText.find(L',', nStart);
            tokens.push_back(strText.substr(nStart, nComma == std::wstring_view::npos ? nComma : nComma - nStart));
            if (nComma == std::wstring_view::npos)
                break;
            nStart = nComma + 1;
        }
    }
    else
    {
        for (std::size_t i = 0; i < strText.size(); ++i)
            tokens.push_back(strText.substr(i, 1));
    }
    if (tokens.size() != CChord::kStringCount)
    {
        strError = L"\"" + strGiven + L"\" has " + std::to_wstring(tokens.size()) +
                   L" frets, not six from the low E string (as x32010 or x,3,2,0,1,0; frets of 10 and above"
                   L" need the comma form)";
        return false;
    }
    if (nPosition < 0)
    {
        strError = L"the position is " + std::to_wstring(nPosition) + L"; it is 0 (at the nut) or a fret of the neck";
        return false;
    }

    SFingering result;
    result.m_nPosition = nPosition;
    for (int i = 0; i < CChord::kStringCount; ++i)
    {
        const int nSlot = kLowestSlot - i;
        std::int32_t nFret = 0;
        if (!ParseFret(tokens[static_cast<std::size_t>(i)], nFret))
        {
            strError = L"\"" + std::wstring(Trim(tokens[static_cast<std::size_t>(i)])) + L"\" on string " +
                       std::to_wstring(nSlot + 1) + L" is not a fret: write x for a muted string, 0 for an open one";
            return false;
        }
        if (nFret >= 0 && pitch::NoteIndex(pitch::kTuning[nSlot], nFret, nPosition) < 0)
        {
            strError = L"fret " + std::to_wstring(nFret) + L" on string " + std::to_wstring(nSlot + 1) +
                       L" lies above the highest note of the instrument";
            return false;
        }
        result.m_nFret[nSlot] = nFret;
    }
    fingering = result;
    return true;
}

SFingering FingeringOf(const CChord& chord)
{
    SFingering fingering;
    fingering.m_nPosition = chord.GetPosition();
    for (int nSlot = 0; nSlot < CChord::kStringCount; ++nSlot)
        fingering.m_nFret[nSlot] = chord.GetFret(nSlot);
    return fingering;
}

std::wstring FormatFingering(const SFingering& fingering)
{
    bool bCompact = true;
    for (const std::int32_t nFret : fingering.m_nFret)
        bCompact = bCompact && nFret < 10;
    std::wstring strText;
    for (int nSlot = kLowestSlot; nSlot >= 0; --nSlot)
    {
        const std::int32_t nFret = fingering.m_nFret[nSlot];
        if (!bCompact && nSlot != kLowestSlot)
            strText += L',';
        strText += nFret < 0 ? std::wstring(L"x") : std::to_wstring(nFret);
    }
    return strText;
}

std::vector<SSoundedNote> SoundedNotes(const SFingering& fingering)
{
    std::vector<SSoundedNote> notes;
    for (int nSlot = kLowestSlot; nSlot >= 0; --nSlot)
    {
        const std::int32_t nFret = fingering.m_nFret[nSlot];
        const int nIndex = pitch::NoteIndex(pitch::kTuning[nSlot], nFret, fingering.m_nPosition);
        if (nIndex >= 0)
            notes.push_back({nSlot, nFret, nIndex});
    }
    return notes;
}
