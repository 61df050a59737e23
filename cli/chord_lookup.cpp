// SPDX-License-Identifier: MIT
#include "chord_lookup.h"

#include "chord.h"
#include "chord_library.h"
#include "chord_namer.h"
#include "note_names.h"

#include <algorithm>
#include <cwchar>
#include <set>
#include <utility>

namespace
{

std::size_t EditDistance(const std::wstring& a, const std::wstring& b)
{
    std::vector<std::size_t> row(b.size() + 1);
    for (std::size_t j = 0; j <= b.size(); ++j)
        row[j] = j;
    for (std::size_t i = 1; i <= a.size(); ++i)
    {
        std::size_t nDiagonal = row[0];
        row[0] = i;
        for (std::size_t j = 1; j <= b.size(); ++j)
        {
            const std::size_t nAbove = row[j];
            const std::size_t nCost = a[i - 1] == b[j - 1] ? 0 : 1;
            row[j] = std::min({row[j] + 1, row[j - 1] + 1, nDiagonal + nCost});
            nDiagonal = nAbove;
        }
    }
    return row[b.size()];
}

bool StartsWith(const std::wstring& strText, std::size_t nAt, const wchar_t* pszPrefix)
{
    return strText.compare(nAt, std::wcslen(pszPrefix), pszPrefix) == 0;
}

// The label of a typed name, as CChord keeps it: between the first '(' and the first ')'.
std::wstring TypedLabel(const std::wstring& strName)
{
    const std::size_t nOpen = strName.find(L'(');
    const std::size_t nClose = strName.find(L')');
    if (nOpen == std::wstring::npos || nClose == std::wstring::npos || nClose < nOpen)
        return std::wstring();
    return strName.substr(nOpen + 1, nClose - nOpen - 1);
}

} // namespace

int RootPitchClass(const std::wstring& strText, std::size_t* pLength)
{
    // Typed names may start in lower case.
    std::wstring strRoot = strText.substr(0, 2);
    if (!strRoot.empty() && strRoot[0] >= L'a' && strRoot[0] <= L'g')
        strRoot[0] = static_cast<wchar_t>(strRoot[0] - L'a' + L'A');
    int nClass = -1;
    *pLength = notes::ParseNoteName(strRoot, nClass);
    return *pLength == 0 ? -1 : nClass;
}

std::wstring NormalizeChordType(const std::wstring& strType)
{
    std::wstring s;
    for (wchar_t c : strType)
    {
        if (c == L' ' || c == L'(' || c == L')')
            continue;
        if (c == L'\u266F')
            c = L'#';
        else if (c == L'\u266D')
            c = L'b';
        else if (c == L'\u2206')
            c = L'\u0394'; // the increment sign typed for the triangle
        s += c;
    }

    // Symbols that stand for a whole type.
    if (s == L"\u00F8" || s == L"\u00F87")
        return L"m7b5";
    if (s == L"+")
        return L"aug";
    if (s == L"+7" || s == L"7+" || s == L"aug7")
        return L"7#5";
    if (s == L"\u0394")
        return L"maj7";

    std::wstring strOut;
    std::size_t i = 0;
    if (StartsWith(s, i, L"\u00B0") || (s.size() <= 2 && StartsWith(s, i, L"o")))
    {
        strOut = L"dim";
        ++i;
    }
    else if (StartsWith(s, i, L"min"))
    {
        strOut = L"m";
        i += 3;
    }
    else if (StartsWith(s, i, L"mi") && !StartsWith(s, i, L"mix"))
    {
        strOut = L"m";
        i += 2;
    }
    else if (StartsWith(s, i, L"-"))
    {
        strOut = L"m";
        i += 1;
    }
    else if (StartsWith(s, i, L"m") && !StartsWith(s, i, L"ma"))
    {
        strOut = L"m";
        i += 1;
    }

    if (strOut != L"dim")
    {
        if (StartsWith(s, i, L"maj"))
            strOut += L"maj", i += 3;
        else if (StartsWith(s, i, L"ma"))
            strOut += L"maj", i += 2;
        else if (StartsWith(s, i, L"M") || StartsWith(s, i, L"\u0394"))
            strOut += L"maj", i += 1;
    }

    std::wstring strRest = s.substr(i);
    if (strRest.empty() && strOut == L"maj")
        return std::wstring(); // Cmaj, CM: the major triad
    if (strRest.empty() && strOut == L"mmaj")
        strRest = L"7";
    if (strRest.size() >= 3 && strRest.compare(strRest.size() - 3, 3, L"sus") == 0)
        strRest += L"4";
    return strOut + strRest;
}

CChordLookup::CChordLookup(const CChordLibrary& library)
    : m_library(library)
{
}

int CChordLookup::FindRoot(const std::wstring& strRoot) const
{
    if (const int nIndex = m_library.FindRoot(strRoot); nIndex >= 0)
        return nIndex;
    std::size_t nLength = 0;
    const int nClass = RootPitchClass(strRoot, &nLength);
    if (nClass < 0 || nLength != strRoot.size())
        return -1;
    for (int r = 0; r < m_library.GetRootCount(); ++r)
    {
        std::size_t nRootLength = 0;
        const std::wstring strName = m_library.GetRootName(r);
        if (RootPitchClass(strName, &nRootLength) == nClass && nRootLength == strName.size())
            return r;
    }
    return -1;
}

CChordLookup::CResult CChordLookup::Find(const std::wstring& strName) const
{
    CResult result;
    const int nRoots = m_library.GetRootCount();

    // An exact name with its label is that one entry.
    for (int r = 0; r < nRoots; ++r)
    {
        const std::wstring strRoot = m_library.GetRootName(r);
        for (int i = 0; i < m_library.GetChordCount(strRoot); ++i)
            if (m_library.GetChordName(strRoot, i) == strName && CChordNamer::WithoutLabel(strName) != strName)
            {
                result.voicings.push_back(m_library.GetChord(strRoot, i));
                return result;
            }
    }

    // A part in parentheses is a base-fret label, or else part of the type: Cm(maj7).
    const std::wstring strBase = CChordNamer::WithoutLabel(strName);
    const std::wstring strLabel = TypedLabel(strName);
    result.voicings = FindVoicings(strBase, strLabel);
    if (result.voicings.empty() && strBase != strName)
        result.voicings = FindVoicings(strName, std::wstring());
    if (!result.voicings.empty())
        return result;

    std::wstring strError = L"unknown chord \"" + strName + L"\"";
    const std::vector<std::wstring> closest = Closest(strName, 3);
    for (std::size_t i = 0; i < closest.size(); ++i)
        strError += (i == 0 ? L"; closest: " : L", ") + closest[i];
    result.strError = strError;
    return result;
}

std::vector<const CChord*> CChordLookup::FindVoicings(const std::wstring& strBase, const std::wstring& strLabel) const
{
    std::vector<const CChord*> voicings;
    const int nRoots = m_library.GetRootCount();
    std::size_t nRootLength = 0;
    const int nClass = RootPitchClass(strBase, &nRootLength);
    const std::wstring strType = nClass >= 0 ? strBase.substr(nRootLength) : std::wstring();
    const std::wstring strNormalType = NormalizeChordType(strType);

    // The name as typed first, then its root respelled, each with the type as typed and
    // then as the book spells it.
    std::vector<std::wstring> candidates{strBase};
    for (int r = 0; r < nRoots && nClass >= 0; ++r)
    {
        const std::wstring strRoot = m_library.GetRootName(r);
        std::size_t nLength = 0;
        if (RootPitchClass(strRoot, &nLength) != nClass || nLength != strRoot.size())
            continue;
        candidates.push_back(strRoot + strType);
        candidates.push_back(strRoot + strNormalType);
    }

    for (const std::wstring& strCandidate : candidates)
    {
        for (int r = 0; r < nRoots; ++r)
        {
            const std::wstring strRoot = m_library.GetRootName(r);
            for (int i = 0; i < m_library.GetChordCount(strRoot); ++i)
            {
                const CChord* pChord = m_library.GetChord(strRoot, i);
                if (CChordNamer::WithoutLabel(pChord->GetName()) != strCandidate)
                    continue;
                if (!strLabel.empty() && pChord->GetLabel() != strLabel)
                    continue;
                voicings.push_back(pChord);
            }
        }
        if (!voicings.empty())
            return voicings;
    }

    return voicings;
}

CChordLookup::CPick CChordLookup::Pick(const std::wstring& strName, int nVoicing) const
{
    CResult result = Find(strName);
    if (!result.strError.empty())
        return CPick{nullptr, result.strError};
    const int nCount = static_cast<int>(result.voicings.size());
    if (nVoicing < 1 || nVoicing > nCount)
        return CPick{nullptr, L"\"" + strName + L"\" has " + std::to_wstring(nCount) +
                                  (nCount == 1 ? L" voicing" : L" voicings") + L", not a voicing " +
                                  std::to_wstring(nVoicing)};
    return CPick{result.voicings[static_cast<std::size_t>(nVoicing - 1)], std::wstring()};
}

std::vector<std::wstring> CChordLookup::Closest(const std::wstring& strName, std::size_t nCount) const
{
    // The typed name also in the book's spelling, so that "Dbmni7" still comes near C#m7.
    const std::wstring strBase = CChordNamer::WithoutLabel(strName);
    std::size_t nRootLength = 0;
    const bool bRoot = RootPitchClass(strBase, &nRootLength) >= 0;
    const std::wstring strNormal =
        bRoot ? strBase.substr(0, nRootLength) + NormalizeChordType(strBase.substr(nRootLength)) : strBase;

    std::vector<std::pair<std::size_t, std::wstring>> ranked;
    std::set<std::wstring> seen;
    for (int r = 0; r < m_library.GetRootCount(); ++r)
    {
        const std::wstring strRoot = m_library.GetRootName(r);
        for (int i = 0; i < m_library.GetChordCount(strRoot); ++i)
        {
            std::wstring strCandidate = CChordNamer::WithoutLabel(m_library.GetChordName(strRoot, i));
            if (!seen.insert(strCandidate).second)
                continue;
            const std::size_t nDistance = std::min(EditDistance(strBase, strCandidate), EditDistance(strNormal, strCandidate));
            ranked.emplace_back(nDistance, std::move(strCandidate));
        }
    }
    std::stable_sort(ranked.begin(), ranked.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<std::wstring> names;
    for (std::size_t i = 0; i < ranked.size() && i < nCount; ++i)
        names.push_back(ranked[i].second);
    return names;
}
