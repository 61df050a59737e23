// SPDX-License-Identifier: MIT
#include "chord_lookup.h"

#include "chord.h"
#include "chord_book_line.h"
#include "chord_library.h"
#include "chord_symbol.h"
#include "edit_distance.h"
#include "note_names.h"

#include <algorithm>
#include <cwctype>
#include <set>
#include <utility>

int RootPitchClass(const std::wstring& strText, std::size_t* pLength)
{
    // Typed names may start in lower case.
    std::wstring strRoot = strText.substr(0, 2);
    if (!strRoot.empty() && strRoot[0] >= L'a' && strRoot[0] <= L'g')
        strRoot[0] = static_cast<wchar_t>(strRoot[0] - L'a' + L'A');
    int nClass = -1;
    *pLength = theory::ParseNoteName(strRoot, nClass);
    return *pLength == 0 ? -1 : nClass;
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
            if (m_library.GetChordName(strRoot, i) == strName && WithoutLabel(strName) != strName)
            {
                result.voicings.push_back(m_library.GetChord(strRoot, i));
                return result;
            }
    }

    // A part in parentheses is a base-fret label, or else part of the type: Cm(maj7).
    const std::wstring strBase = WithoutLabel(strName);
    const std::wstring strLabel = LabelOf(strName);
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
    const std::wstring strNormalType = theory::NormalizeChordType(strType);

    // The name as typed first, then its root as typed and respelled, each with the type
    // as typed and then as the book spells it: EbM7 is Ebmaj7, not D#maj7.
    std::vector<std::wstring> roots;
    for (int r = 0; r < nRoots && nClass >= 0; ++r)
    {
        const std::wstring strRoot = m_library.GetRootName(r);
        std::size_t nLength = 0;
        if (RootPitchClass(strRoot, &nLength) == nClass && nLength == strRoot.size())
            roots.push_back(strRoot);
    }
    // Of two roots of one pitch class, the one with the typed letter is the typed spelling.
    const auto typedLetter = static_cast<wchar_t>(std::towupper(strBase.empty() ? 0 : strBase[0]));
    std::stable_partition(roots.begin(), roots.end(),
                          [&](const std::wstring& strRoot) { return strRoot[0] == typedLetter; });
    std::vector<std::wstring> candidates{strBase};
    for (const std::wstring& strRoot : roots)
    {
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
                if (WithoutLabel(pChord->GetName()) != strCandidate)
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
    const std::wstring strBase = WithoutLabel(strName);
    std::size_t nRootLength = 0;
    const bool bRoot = RootPitchClass(strBase, &nRootLength) >= 0;
    const std::wstring strNormal =
        bRoot ? strBase.substr(0, nRootLength) + theory::NormalizeChordType(strBase.substr(nRootLength)) : strBase;

    std::vector<std::pair<std::size_t, std::wstring>> ranked;
    std::set<std::wstring> seen;
    for (int r = 0; r < m_library.GetRootCount(); ++r)
    {
        const std::wstring strRoot = m_library.GetRootName(r);
        for (int i = 0; i < m_library.GetChordCount(strRoot); ++i)
        {
            std::wstring strCandidate = WithoutLabel(m_library.GetChordName(strRoot, i));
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
