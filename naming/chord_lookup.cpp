// SPDX-License-Identifier: MIT
#include "chord_lookup.h"

#include "chord.h"
#include "chord_book_line.h"
#include "chord_library.h"
#include "chord_symbol.h"
#include "chord_types_text.h"
#include "edit_distance.h"
#include "fingering.h"
#include "note_names.h"
#include "slash_chord.h"

#include <algorithm>
#include <cwctype>
#include <optional>
#include <set>
#include <utility>

// Turns a typed chord name into chords of the library, or into an error text that suggests near
// names. Find tries the exact labelled entry first, then FindVoicings with respelled roots and
// types, then Compose, which puts a foreign bass under a chord of the book, and last Closest for
// the message. Pick runs Find and selects one voicing by number. Roots are compared by the pitch
// class RootPitchClass reads from the start of a text, so C# and Db meet. Composed chords belong
// to the result, while the others stay in the library and are only pointed to.
int RootPitchClass(const std::wstring& strText, std::size_t* pLength)
{
    // Typed names may start in lower case.
    std::wstring strRoot = strText.substr(0, 2);
    // Only the first letter is raised, so a flat sign after it survives: "bb" becomes "Bb", and
    // "eb" becomes "Eb".
    if (!strRoot.empty() && strRoot[0] >= L'a' && strRoot[0] <= L'g')
        strRoot[0] = static_cast<wchar_t>(strRoot[0] - L'a' + L'A');
    int nClass = -1;
    *pLength = theory::ParseNoteName(strRoot, nClass);
    // Callers cut the type off at *pLength, so a failed parse leaves it 0 and returns -1.
    return *pLength == 0 ? -1 : nClass;
}

CChordLookup::CChordLookup(const CChordLibrary& library)
    : m_library(library)
{
    // Without its table nothing is composed; the book's own chords are still found.
    m_types.Parse(GetChordTypesText());
}

int CChordLookup::FindRoot(const std::wstring& strRoot) const
{
    // The book's own spelling wins; the pitch class is compared only when that fails.
    if (const int nIndex = m_library.FindRoot(strRoot); nIndex >= 0)
        return nIndex;
    std::size_t nLength = 0;
    const int nClass = RootPitchClass(strRoot, &nLength);
    // The root must use up the whole text: "Cm" reads as C with length 1 of 2 and is refused, so a
    // chord name never passes for a root.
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
        // The second test demands that the typed name carries a label. A bare name must not stop
        // here at one entry, since it stands for all its voicings.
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
    // The first try read the parentheses as a label. When nothing carried it, the whole text is
    // tried as a name, with no label to filter by.
    if (result.voicings.empty() && strBase != strName)
        result.voicings = FindVoicings(strName, std::wstring());
    // Compose also returns true when it knows the chord but finds no playable shape. Its own error
    // text is then kept, rather than replaced by the list of closest names below.
    if (!result.voicings.empty() || Compose(strBase, strLabel, result))
        return result;

    std::wstring strError = L"unknown chord \"" + strName + L"\"";
    const std::vector<std::wstring> closest = Closest(strName, 3);
    for (std::size_t i = 0; i < closest.size(); ++i)
        strError += (i == 0 ? L"; closest: " : L", ") + closest[i];
    result.strError = strError;
    return result;
}

// Candidate spellings are tried in order, and the first with a match supplies the whole answer, so
// voicings of two spellings are never mixed. An empty result means that no candidate matched with
// the wanted label.
std::vector<const CChord*> CChordLookup::FindVoicings(const std::wstring& strBase, const std::wstring& strLabel) const
{
    std::vector<const CChord*> voicings;
    const int nRoots = m_library.GetRootCount();
    std::size_t nRootLength = 0;
    const int nClass = RootPitchClass(strBase, &nRootLength);
    // Without a readable root the type stays empty and the loop over roots below does not run,
    // which leaves strBase as the only candidate.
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
    // The partition is stable, so roots with the same standing keep the book's order. Reading
    // strRoot[0] needs no check, because a root gets into the list only after its whole, non-empty
    // name was parsed.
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
                // A wrong label counts as no match, so a spelling whose voicings all lack the
                // label gives way to the next candidate.
                if (!strLabel.empty() && pChord->GetLabel() != strLabel)
                    continue;
                voicings.push_back(pChord);
            }
        }
        // Checked only after every root was scanned, so that all voicings of this spelling are
        // collected first.
        if (!voicings.empty())
            return voicings;
    }

    return voicings;
}

bool CChordLookup::Compose(const std::wstring& strBase, const std::wstring& strLabel, CResult& result) const
{
    // The last slash before a note: the slash of 6/9 has none after it.
    const std::size_t nSlash = strBase.rfind(L'/');
    // A slash in first place has no chord before it, so it is turned down like a missing one.
    if (nSlash == std::wstring::npos || nSlash == 0)
        return false;
    std::wstring strBass = strBase.substr(nSlash + 1);
    std::size_t nBassLength = 0;
    // The bass must be a note and nothing more: for "C6/9" the text after the slash is "9", so the
    // name is left to Find's error.
    if (RootPitchClass(strBass, &nBassLength) < 0 || nBassLength != strBass.size())
        return false;
    strBass[0] = static_cast<wchar_t>(std::towupper(strBass[0]));
    const std::wstring strChord = strBase.substr(0, nSlash);
    // No label is passed, because the typed one describes the finished shape over the bass, not
    // the voicing it is made from. It is applied to the composed position further down.
    const std::vector<const CChord*> above = FindVoicings(strChord, std::wstring());
    if (above.empty())
        return false;

    // The chord's voicings share its name; over the bass it must be a chord the table
    // spells (not a slash chord again).
    const std::wstring strAbove = WithoutLabel(above.front()->GetName());
    const std::wstring strSlashName = strAbove + L"/" + strBass;
    SChordSymbol slash;
    if (!theory::ParseChordSymbol(m_types, strSlashName, slash))
        return false;
    // An entry of the book is preferred to a composed one. FindVoicings compared the bass as text,
    // so C/A# can still match a C/Bb here.
    result.voicings = FindRespelledSlash(slash, strLabel);
    if (!result.voicings.empty())
        return true;

    // One composed voicing a label, so that each is reached by its name; in neck order.
    std::vector<std::pair<const CChord*, SFingering>> composed;
    for (const CChord* pAbove : above)
    {
        const std::optional<SFingering> shape = ComposeOverBass(FingeringOf(*pAbove), slash);
        // A voicing is dropped if it cannot take the bass, misses the wanted label, or lands on a
        // position already taken. When two voicings both end at position 3, the one earlier in the
        // book's order stays.
        if (!shape || (!strLabel.empty() && BaseFretLabel(shape->m_nPosition) != strLabel) ||
            std::any_of(composed.begin(), composed.end(),
                        [&](const auto& other) { return other.second.m_nPosition == shape->m_nPosition; }))
            continue;
        composed.emplace_back(pAbove, *shape);
    }
    std::stable_sort(composed.begin(), composed.end(),
                     [](const auto& a, const auto& b) { return a.second.m_nPosition < b.second.m_nPosition; });
    for (const auto& [pAbove, shape] : composed)
    {
        SChordBookLine line;
        line.m_strRoot = pAbove->GetRoot();
        line.m_strName = LabelledName(strSlashName, shape.m_nPosition);
        line.m_nPosition = shape.m_nPosition;
        std::copy(std::begin(shape.m_nFret), std::end(shape.m_nFret), line.m_rows.begin());
        // The result owns the chord through the shared pointer, and voicings gets the raw pointer
        // at the same index. Growth of the vector moves the shared pointers but not the chords, so
        // earlier raw pointers stay valid. Pick relies on the two lists running in step.
        result.composed.push_back(std::make_shared<const CChord>(FormatChordBookLine(line)));
        result.voicings.push_back(result.composed.back().get());
    }
    // The chord and bass were understood but no shape remained, so the error says that and true is
    // still returned.
    if (result.voicings.empty())
        result.strError = L"\"" + strBase + (strLabel.empty() ? L"" : L" (" + strLabel + L")") +
                          L"\" cannot be composed: no voicing of " + strAbove +
                          L" takes " + strBass + L" lowest within a hand's reach" +
                          (strLabel.empty() ? L"" : L" at " + strLabel);
    return true;
}

// Names are parsed and compared by root class, type and bass class instead of by text. Comparing
// m_pType works because Compose parsed the wanted symbol against the same m_types.
std::vector<const CChord*> CChordLookup::FindRespelledSlash(const SChordSymbol& wanted, const std::wstring& strLabel) const
{
    const auto inRoot = [&](const std::wstring& strRoot) {
        std::vector<const CChord*> voicings;
        for (int i = 0; i < m_library.GetChordCount(strRoot); ++i)
        {
            const CChord* pChord = m_library.GetChord(strRoot, i);
            SChordSymbol symbol;
            if (theory::ParseChordSymbol(m_types, WithoutLabel(pChord->GetName()), symbol) &&
                symbol.m_nRootClass == wanted.m_nRootClass && symbol.m_pType == wanted.m_pType &&
                symbol.m_nBassClass == wanted.m_nBassClass && (strLabel.empty() || pChord->GetLabel() == strLabel))
                voicings.push_back(pChord);
        }
        return voicings;
    };
    // The chord's own root spelling first, then its twin's, as FindVoicings answers.
    std::vector<const CChord*> voicings = inRoot(wanted.m_strRoot);
    // Stops at the first root that yields voicings, so the twin's entries are used only when the
    // chord's own root has none.
    for (int r = 0; r < m_library.GetRootCount() && voicings.empty(); ++r)
    {
        const std::wstring strRoot = m_library.GetRootName(r);
        std::size_t nLength = 0;
        if (strRoot != wanted.m_strRoot && RootPitchClass(strRoot, &nLength) == wanted.m_nRootClass)
            voicings = inRoot(strRoot);
    }
    return voicings;
}

CChordLookup::CPick CChordLookup::Pick(const std::wstring& strName, int nVoicing) const
{
    CResult result = Find(strName);
    // Past this point there is at least one voicing, as Find sets strError whenever it returns
    // none.
    if (!result.strError.empty())
        return CPick{nullptr, nullptr, result.strError};
    const int nCount = static_cast<int>(result.voicings.size());
    // Voicings count from 1: with three of them, 3 picks index 2, while 0 and 4 give the error
    // text.
    if (nVoicing < 1 || nVoicing > nCount)
        return CPick{nullptr, nullptr, L"\"" + strName + L"\" has " + std::to_wstring(nCount) +
                                  (nCount == 1 ? L" voicing" : L" voicings") + L", not a voicing " +
                                  std::to_wstring(nVoicing)};
    const auto nIndex = static_cast<std::size_t>(nVoicing - 1);
    // The shared pointer keeps a composed chord alive after the local result is gone. For a chord
    // of the book it is null, and pChord points into the library.
    return CPick{result.voicings[nIndex], result.IsComposed() ? result.composed[nIndex] : nullptr, std::wstring()};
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
            // Voicings of one chord share a name once the label is cut, so each name is ranked
            // once, at its first place in the book.
            if (!seen.insert(strCandidate).second)
                continue;
            // The smaller of two distances counts, so a name is near if it resembles either the
            // text as typed or its normalized form.
            const std::size_t nDistance = std::min(EditDistance(strBase, strCandidate), EditDistance(strNormal, strCandidate));
            ranked.emplace_back(nDistance, std::move(strCandidate));
        }
    }
    // Names at equal distance keep the book's order, which makes the suggestions repeatable.
    std::stable_sort(ranked.begin(), ranked.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<std::wstring> names;
    for (std::size_t i = 0; i < ranked.size() && i < nCount; ++i)
        names.push_back(ranked[i].second);
    return names;
}
