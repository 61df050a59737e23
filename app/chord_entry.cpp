// SPDX-License-Identifier: MIT
#include "chord_entry.h"

#include <chord.h>
#include <chord_library.h>
#include <chord_lookup.h>

#include <cwctype>

namespace
{

std::wstring Trimmed(const std::wstring& strText)
{
    std::size_t nFirst = 0;
    std::size_t nEnd = strText.size();
    while (nFirst < nEnd && std::iswspace(strText[nFirst]))
        ++nFirst;
    while (nEnd > nFirst && std::iswspace(strText[nEnd - 1]))
        --nEnd;
    return strText.substr(nFirst, nEnd - nFirst);
}

} // namespace

CChordEntry::CChordEntry() = default;
CChordEntry::~CChordEntry() = default;

STypedChord CChordEntry::Find(const CChordLibrary& library, const std::wstring& strTyped)
{
    STypedChord found;
    const std::wstring strName = Trimmed(strTyped);
    if (strName.empty())
        return found;
    if (!m_pLookup || m_pLibrary != &library)
    {
        m_pLookup = std::make_unique<CChordLookup>(library);
        m_pLibrary = &library;
    }
    if (const int nRoot = m_pLookup->FindRoot(strName); nRoot >= 0)
    {
        found.m_nRoot = nRoot;
        return found;
    }

    CChordLookup::CPick pick = m_pLookup->Pick(strName, 1);
    if (!pick.pChord)
    {
        found.m_strError = std::move(pick.strError);
        return found;
    }
    const std::wstring strRoot = pick.pChord->GetRoot();
    found.m_nRoot = library.FindRoot(strRoot);
    found.m_pComposed = std::move(pick.pComposed);
    for (int i = 0; !found.m_pComposed && i < library.GetChordCount(strRoot); ++i)
        if (library.GetChord(strRoot, i) == pick.pChord)
            found.m_nChord = i;
    return found;
}

void CChordEntry::Forget()
{
    m_pLookup.reset();
    m_pLibrary = nullptr;
}
