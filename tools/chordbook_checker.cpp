// SPDX-License-Identifier: MIT
#include "chordbook_checker.h"

#include <algorithm>
#include <iterator>
#include <map>

#include "chord.h"
#include "pitch_model.h"

namespace
{

constexpr int kStrings = pitch::kStringCount;
constexpr int kDiagramRows = 5;
constexpr int kMaxFingers = 4;
constexpr int kMaxSpan = 4;
constexpr int kMaxChordsPerRoot = 2000;

int RootIndex(const std::wstring& strRoot)
{
    const auto it = std::find_if(std::begin(kChordbookRoots), std::end(kChordbookRoots),
                                 [&](const wchar_t* pszRoot) { return strRoot == pszRoot; });
    return it == std::end(kChordbookRoots) ? -1 : static_cast<int>(it - std::begin(kChordbookRoots));
}

bool HasRole(const SChordType& type, const wchar_t* pszRole)
{
    return std::any_of(type.m_tones.begin(), type.m_tones.end(),
                       [&](const SChordTone& tone) { return tone.m_strRole == pszRole; });
}

// What a chord's name says: its type, or the rule that the name breaks.
struct SNameParts
{
    const SChordType* m_pType = nullptr;
    std::wstring m_strProblemRule;
    std::wstring m_strProblem;
};

SNameParts SplitName(const CChordTypeTable& table, const CChord& chord)
{
    SNameParts parts;
    const std::wstring strName = chord.GetName();
    const std::wstring strRoot = chord.GetRoot();
    if (strName.compare(0, strRoot.size(), strRoot) != 0)
    {
        parts.m_strProblemRule = CChordbookChecker::kRuleName;
        parts.m_strProblem = L"the name " + strName + L" does not start with the root " + strRoot;
        return parts;
    }
    std::wstring strSuffix = strName.substr(strRoot.size());
    const std::wstring strLabelPart =
        chord.GetPosition() > 0 ? L" (" + std::to_wstring(chord.GetPosition()) + L"fr)" : L"";
    const std::size_t nParens = static_cast<std::size_t>(std::count(strName.begin(), strName.end(), L'(') +
                                                         std::count(strName.begin(), strName.end(), L')'));
    const bool bEndsInLabel = strSuffix.size() >= strLabelPart.size() &&
                              strSuffix.compare(strSuffix.size() - strLabelPart.size(), strLabelPart.size(),
                                                strLabelPart) == 0;
    const std::wstring strLabel = chord.GetPosition() > 0 ? std::to_wstring(chord.GetPosition()) + L"fr" : L"";
    if (!bEndsInLabel || nParens != (chord.GetPosition() > 0 ? 2u : 0u) || chord.GetLabel() != strLabel)
    {
        parts.m_strProblemRule = CChordbookChecker::kRuleLabel;
        parts.m_strProblem = L"position " + std::to_wstring(chord.GetPosition()) + L" needs the label \"" +
                             strLabel + L"\" as the name's only parenthesis, found \"" + chord.GetLabel() + L"\"";
        return parts;
    }
    strSuffix.resize(strSuffix.size() - strLabelPart.size());
    parts.m_pType = table.FindType(strSuffix);
    if (!parts.m_pType)
    {
        parts.m_strProblemRule = CChordbookChecker::kRuleType;
        parts.m_strProblem = L"no chord type \"" + strSuffix + L"\" in the spelling table";
    }
    return parts;
}

// Fingers that hold the fretted strings: one each, but a single finger may lie across
// the neighbouring fretted strings that share the lowest fretted row (a barre).
int FingersNeeded(const CChord& chord)
{
    int nLowestRow = 0;
    int nFretted = 0;
    for (int nSlot = 0; nSlot < kStrings; ++nSlot)
        if (chord.GetFret(nSlot) > 0)
        {
            ++nFretted;
            nLowestRow = nLowestRow == 0 ? chord.GetFret(nSlot) : std::min(nLowestRow, chord.GetFret(nSlot));
        }
    int nBarre = 1;
    for (int nFirst = 0; nFirst < kStrings;)
    {
        int nEnd = nFirst;
        int nOnLowest = 0;
        while (nEnd < kStrings && chord.GetFret(nEnd) > 0)
            nOnLowest += chord.GetFret(nEnd++) == nLowestRow ? 1 : 0;
        nBarre = std::max(nBarre, nOnLowest);
        nFirst = nEnd + 1;
    }
    return nFretted == 0 ? 0 : nFretted - nBarre + 1;
}

} // namespace

CChordbookChecker::CChordbookChecker(const CChordTypeTable& table)
    : m_table(table)
{
}

std::vector<SChordbookProblem> CChordbookChecker::CheckTable() const
{
    std::vector<SChordbookProblem> problems;
    for (const SChordType& type : m_table.GetTypes())
    {
        const bool b13 = HasRole(type, L"13");
        const bool b11 = b13 || HasRole(type, L"11");
        for (const std::wstring& strRole : type.m_omittable)
            if (!(strRole == L"5" || (b11 && strRole == L"9") || (b13 && strRole == L"11")))
                problems.push_back({0, kRuleTable,
                                    L"type \"" + type.m_strSuffix + L"\" may not leave out its " + strRole});
    }
    return problems;
}

std::vector<SChordbookProblem> CChordbookChecker::CheckChordLine(const std::wstring& strLine, int nLine) const
{
    std::vector<SChordbookProblem> problems;
    auto report = [&](const wchar_t* pszRule, const std::wstring& strDetail) {
        problems.push_back({nLine, pszRule, strDetail});
    };
    const CChord chord(strLine);
    const int nRoot = RootIndex(chord.GetRoot());
    if (nRoot < 0)
    {
        report(kRuleRoot, L"\"" + chord.GetRoot() + L"\" is not one of the chord book's roots");
        return problems;
    }
    const SNameParts parts = SplitName(m_table, chord);
    if (!parts.m_pType)
    {
        report(parts.m_strProblemRule.c_str(), parts.m_strProblem);
        return problems;
    }
    const SChordType& type = *parts.m_pType;
    const int nPosition = chord.GetPosition();
    if (nPosition < 0)
        report(kRuleRow, L"negative position");

    std::vector<bool> sounded(type.m_tones.size(), false);
    int nLowestIndex = -1;
    int nLowSlot = -1;
    int nHighSlot = -1;
    int nMinRow = 0;
    int nMaxRow = 0;
    for (int nSlot = kStrings - 1; nSlot >= 0; --nSlot)
    {
        const int nFret = chord.GetFret(nSlot);
        if (nFret < 0)
            continue;
        const std::wstring strString = L"slot " + std::to_wstring(nSlot);
        if (nFret > kDiagramRows)
            report(kRuleRow, strString + L" is stopped on row " + std::to_wstring(nFret) + L" of five");
        const int nIndex = pitch::NoteIndex(pitch::kTuning[nSlot], nFret, nPosition);
        if (nIndex < 0)
        {
            report(kRuleRange, strString + L" sounds outside the note table");
            continue;
        }
        const int nInterval = ((nIndex + 4) % 12 - nRoot + 12) % 12; // the table starts at E
        const auto it = std::find_if(type.m_tones.begin(), type.m_tones.end(),
                                     [&](const SChordTone& tone) { return tone.m_nSemitones == nInterval; });
        if (it == type.m_tones.end())
            report(kRuleForeign, strString + L" sounds " + std::to_wstring(nInterval) +
                                     L" semitones above the root, no tone of the chord");
        else
            sounded[static_cast<std::size_t>(it - type.m_tones.begin())] = true;
        if (nLowestIndex < 0 || nIndex < nLowestIndex)
            nLowestIndex = nIndex;
        nLowSlot = std::max(nLowSlot, nSlot);
        nHighSlot = nSlot;
        if (nFret > 0)
        {
            nMinRow = nMinRow == 0 ? nFret : std::min(nMinRow, nFret);
            nMaxRow = std::max(nMaxRow, nFret);
        }
    }

    if (!sounded[0])
        report(kRuleNoRoot, L"the root does not sound");
    for (std::size_t i = 1; i < sounded.size(); ++i)
        if (!sounded[i] && !type.MayOmit(type.m_tones[i].m_strRole))
            report(kRuleMissing, L"the " + type.m_tones[i].m_strRole + L" does not sound");
    if (nLowestIndex >= 0 && ((nLowestIndex + 4) % 12 - nRoot + 12) % 12 != 0 && !type.m_bInversion)
        report(kRuleBass, L"the lowest note is not the root");

    const int nFingers = FingersNeeded(chord);
    if (nFingers > kMaxFingers)
        report(kRuleFingers, std::to_wstring(nFingers) + L" fretting fingers");
    if (nMaxRow - nMinRow + 1 > kMaxSpan)
        report(kRuleSpan, L"rows " + std::to_wstring(nMinRow) + L" to " + std::to_wstring(nMaxRow));
    for (int nSlot = nHighSlot + 1; nSlot < nLowSlot; ++nSlot)
        if (chord.GetFret(nSlot) < 0 && !type.m_bInnerMute)
            report(kRuleInnerMute, L"slot " + std::to_wstring(nSlot) + L" is muted between sounding strings");
    return problems;
}

std::vector<SChordbookProblem> CChordbookChecker::CheckFile(const std::string& strBytes) const
{
    std::vector<SChordbookProblem> problems;
    struct SLast
    {
        int m_nRoot = -1;
        int m_nType = -1;
        int m_nPosition = -1;
        int m_nCount = 0;
        std::map<std::wstring, int> m_frets; // frets of the root's chords, to their line
    } last;

    int nLine = 0;
    for (std::size_t nStart = 0; nStart < strBytes.size();)
    {
        ++nLine;
        auto report = [&](const wchar_t* pszRule, const std::wstring& strDetail) {
            problems.push_back({nLine, pszRule, strDetail});
        };
        std::size_t nEnd = strBytes.find('\n', nStart);
        if (nEnd == std::string::npos)
        {
            report(kRuleLineEnd, L"the last line has no line feed and would be dropped");
            nEnd = strBytes.size();
        }
        const std::string strLine = strBytes.substr(nStart, nEnd - nStart);
        nStart = nEnd + 1;
        if (strLine.find('\r') != std::string::npos)
            report(kRuleLineEnd, L"carriage return in the line");
        if (strLine.empty())
        {
            report(kRuleEmptyLine, L"an empty line ends the reading");
            continue;
        }
        if (strLine[0] == '#')
            continue;
        if (strLine[0] == ' ' || strLine.size() == 1)
        {
            report(kRuleSkipped, L"the loader skips a line that starts with a blank or holds one character");
            continue;
        }
        const std::wstring strWide(strLine.begin(), strLine.end());
        const std::vector<SChordbookProblem> lineProblems = CheckChordLine(strWide, nLine);
        problems.insert(problems.end(), lineProblems.begin(), lineProblems.end());

        const CChord chord(strWide);
        const int nRoot = RootIndex(chord.GetRoot());
        if (nRoot < 0)
            continue;
        if (nRoot != last.m_nRoot)
        {
            if (nRoot < last.m_nRoot)
                report(kRuleOrder, L"root " + chord.GetRoot() + L" out of the chord book's order");
            last = SLast();
            last.m_nRoot = nRoot;
        }
        if (++last.m_nCount == kMaxChordsPerRoot + 1)
            report(kRuleCapacity, L"more than 2000 chords under one root");

        const SNameParts parts = SplitName(m_table, chord);
        if (parts.m_pType)
        {
            const int nType = static_cast<int>(parts.m_pType - m_table.GetTypes().data());
            if (nType < last.m_nType || (nType == last.m_nType && chord.GetPosition() <= last.m_nPosition))
                report(kRuleOrder, L"types go in the table's order and the voicings of a type up the neck");
            last.m_nType = nType;
            last.m_nPosition = chord.GetPosition();
        }
        std::wstring strFrets = std::to_wstring(chord.GetPosition());
        for (int nSlot = kStrings - 1; nSlot >= 0; --nSlot)
            strFrets += L"," + std::to_wstring(chord.GetFret(nSlot));
        const auto [it, bNew] = last.m_frets.emplace(strFrets, nLine);
        if (!bNew)
            report(kRuleDuplicate, L"the same voicing as line " + std::to_wstring(it->second));
    }
    return problems;
}

std::wstring FormatProblem(const SChordbookProblem& problem)
{
    return L"line " + std::to_wstring(problem.m_nLine) + L": " + problem.m_strRule + L": " + problem.m_strDetail;
}
