// SPDX-License-Identifier: MIT
#include "chord_shape_table.h"

#include <algorithm>

namespace
{

constexpr int kLowestFormFret = 1;
constexpr int kHighestFormFret = 12; // a form higher up repeats one an octave lower

using table_text::Widen;

int LowestFret(const CNeckShape& shape)
{
    int nLowest = 0;
    for (int nFret : shape)
        if (nFret > 0)
            nLowest = nLowest == 0 ? nFret : std::min(nLowest, nFret);
    return nLowest;
}

// Shapes have a fret for each string of a real instrument, four to seven.
std::wstring CountWord(int nCount)
{
    static constexpr const wchar_t* kWords[] = {L"four", L"five", L"six", L"seven"};
    return nCount >= 4 && nCount <= 7 ? kWords[nCount - 4] : std::to_wstring(nCount);
}

} // namespace

namespace theory
{

bool ParseNeckShape(const std::string& strShape, CNeckShape& shape, int nStringCount)
{
    CNeckShape lowFirst;
    for (std::size_t i = 0; i < strShape.size(); ++i)
    {
        const char ch = strShape[i];
        if (ch == 'x')
            lowFirst.push_back(-1);
        else if (ch >= '0' && ch <= '9')
            lowFirst.push_back(ch - '0');
        else if (ch == '(')
        {
            const std::size_t nClose = strShape.find(')', i);
            if (nClose == std::string::npos || nClose != i + 3 ||
                strShape.substr(i + 1, 2).find_first_not_of("0123456789") != std::string::npos)
                return false;
            lowFirst.push_back(std::stoi(strShape.substr(i + 1, 2)));
            i = nClose;
        }
        else
            return false;
    }
    if (lowFirst.size() != static_cast<std::size_t>(nStringCount))
        return false;
    shape.assign(lowFirst.rbegin(), lowFirst.rend());
    return true;
}

std::wstring NeckShapeText(const CNeckShape& shape)
{
    std::wstring strText;
    for (int nSlot = static_cast<int>(shape.size()) - 1; nSlot >= 0; --nSlot)
    {
        const int nFret = shape[static_cast<std::size_t>(nSlot)];
        if (nFret < 0)
            strText += L'x';
        else if (nFret > 9)
            strText += L"(" + std::to_wstring(nFret) + L")";
        else
            strText += std::to_wstring(nFret);
    }
    return strText;
}

} // namespace theory

CChordShapeTable::CChordShapeTable(const CChordTypeTable& types, int nStringCount)
    : m_types(types)
    , m_nStringCount(nStringCount)
{
}

bool CChordShapeTable::LoadFile(const std::string& strPath)
{
    std::string strText;
    if (!table_text::ReadFile(strPath, strText))
        return Empty(L"cannot open " + Widen(strPath));
    return Parse(strText);
}

bool CChordShapeTable::Parse(const std::string& strText)
{
    Empty();
    for (const auto& [nLine, fields] : table_text::FieldLines(strText))
    {
        if (fields.size() != 3)
            return Fail(nLine, L"expected three fields");
        const std::wstring strName = Widen(fields[1]);
        SChordSymbol symbol;
        if (!theory::ParseChordSymbol(m_types, strName, symbol))
            return Fail(nLine, L"\"" + strName + L"\" is no chord of the spelling table");
        SEntry entry;
        entry.m_nRootClass = symbol.m_nRootClass;
        entry.m_pType = symbol.m_pType;
        if (!theory::ParseNeckShape(fields[2], entry.m_shape, m_nStringCount))
            return Fail(nLine, L"a shape is " + CountWord(m_nStringCount) +
                                   L" frets from the lowest string, x to mute, (12) for two digits");
        if (fields[0] == "slash")
        {
            if (symbol.m_strBass.empty())
                return Fail(nLine, L"a slash chord names its bass after a slash");
            if (FindSlash(strName))
                return Fail(nLine, L"slash chord listed twice");
            m_slash.push_back({strName, symbol, entry.m_shape, {}});
            continue;
        }
        if (fields[0] == "alternate" && !symbol.m_strBass.empty())
        {
            const auto it = std::find_if(m_slash.begin(), m_slash.end(),
                                         [&](const SSlashChord& slash) { return slash.m_strName == strName; });
            if (it == m_slash.end())
                return Fail(nLine, L"an alternate follows its slash chord");
            it->m_alternates.push_back(entry.m_shape);
            continue;
        }
        if (!symbol.m_strBass.empty())
            return Fail(nLine, L"only a slash entry names a bass");
        if (fields[0] == "first")
        {
            if (FindFirst(entry.m_nRootClass, *entry.m_pType))
                return Fail(nLine, L"a second first for " + strName);
            m_firsts.push_back(entry);
        }
        else if (fields[0] == "alternate")
            m_alternates.push_back(entry);
        else if (fields[0] == "form")
        {
            if (LowestFret(entry.m_shape) == 0 ||
                std::find(entry.m_shape.begin(), entry.m_shape.end(), 0) != entry.m_shape.end())
                return Fail(nLine, L"a movable form frets every string it sounds");
            m_forms.push_back(entry);
        }
        else
            return Fail(nLine, L"unknown kind " + Widen(fields[0]));
    }
    return true;
}

const CNeckShape* CChordShapeTable::FindFirst(int nRootClass, const SChordType& type) const
{
    for (const SEntry& entry : m_firsts)
        if (entry.m_nRootClass == nRootClass && entry.m_pType == &type)
            return &entry.m_shape;
    return nullptr;
}

std::vector<CNeckShape> CChordShapeTable::AlternatesOf(int nRootClass, const SChordType& type) const
{
    std::vector<CNeckShape> alternates;
    for (const SEntry& entry : m_alternates)
        if (entry.m_nRootClass == nRootClass && entry.m_pType == &type)
            alternates.push_back(entry.m_shape);
    return alternates;
}

std::vector<CNeckShape> CChordShapeTable::FormsAt(int nRootClass, const SChordType& type) const
{
    std::vector<CNeckShape> forms;
    for (const SEntry& entry : m_forms)
    {
        if (entry.m_pType != &type)
            continue;
        const int nBarre = LowestFret(entry.m_shape);
        int nShift = (nRootClass - entry.m_nRootClass + 24) % 12;
        while (nBarre + nShift - 12 >= kLowestFormFret)
            nShift -= 12;
        while (nBarre + nShift < kLowestFormFret)
            nShift += 12;
        if (nBarre + nShift > kHighestFormFret)
            continue;
        CNeckShape shape = entry.m_shape;
        for (int& nFret : shape)
            if (nFret > 0)
                nFret += nShift;
        forms.push_back(shape);
    }
    return forms;
}

const SSlashChord* CChordShapeTable::FindSlash(const std::wstring& strName) const
{
    return table_text::FindFirst(m_slash, &SSlashChord::m_strName, strName);
}

bool CChordShapeTable::Empty(const std::wstring& strError)
{
    m_firsts.clear();
    m_forms.clear();
    m_alternates.clear();
    m_slash.clear();
    m_strError = strError;
    return false;
}

bool CChordShapeTable::Fail(int nLine, const std::wstring& strWhat)
{
    return Empty(table_text::LineError(nLine, strWhat));
}
