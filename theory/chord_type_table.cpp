// SPDX-License-Identifier: MIT
#include "chord_type_table.h"

#include "interval.h"

#include <algorithm>
#include <fstream>
#include <optional>
#include <sstream>

namespace
{

// Without leading and trailing blanks, tabs and carriage returns.
std::string Trim(const std::string& str)
{
    const auto nFirst = str.find_first_not_of(" \t\r");
    if (nFirst == std::string::npos)
        return std::string();
    return str.substr(nFirst, str.find_last_not_of(" \t\r") - nFirst + 1);
}

// A line's fields; none for a blank line or a comment.
std::vector<std::string> Fields(const std::string& strLine)
{
    std::vector<std::string> fields;
    if (Trim(strLine).empty() || Trim(strLine)[0] == '#')
        return fields;
    std::istringstream in(strLine);
    for (std::string strField; std::getline(in, strField, ';');)
        fields.push_back(Trim(strField));
    return fields;
}

} // namespace

namespace table_text
{

std::wstring Widen(const std::string& str)
{
    return std::wstring(str.begin(), str.end());
}

std::vector<SFieldLine> FieldLines(const std::string& strText)
{
    std::vector<SFieldLine> lines;
    std::istringstream in(strText);
    int nLine = 0;
    for (std::string strLine; std::getline(in, strLine);)
    {
        ++nLine;
        std::vector<std::string> fields = Fields(strLine);
        if (!fields.empty())
            lines.push_back({nLine, std::move(fields)});
    }
    return lines;
}

bool ReadFile(const std::string& strPath, std::string& strText)
{
    std::ifstream in(strPath, std::ios::binary);
    if (!in)
        return false;
    std::ostringstream text;
    text << in.rdbuf();
    strText = text.str();
    return true;
}

std::wstring LineError(int nLine, const std::wstring& strWhat)
{
    return L"line " + std::to_wstring(nLine) + L": " + strWhat;
}

} // namespace table_text

namespace
{

using table_text::Widen;

std::vector<std::string> Words(const std::string& str)
{
    std::vector<std::string> words;
    std::istringstream in(str);
    for (std::string strWord; in >> strWord;)
        words.push_back(strWord);
    return words;
}

} // namespace

bool SChordType::MayOmit(const std::wstring& strRole) const
{
    return std::find(m_omittable.begin(), m_omittable.end(), strRole) != m_omittable.end();
}

bool CChordTypeTable::LoadFile(const std::string& strPath)
{
    std::string strText;
    if (!table_text::ReadFile(strPath, strText))
    {
        m_types.clear();
        m_strError = L"cannot open " + Widen(strPath);
        return false;
    }
    return Parse(strText);
}

bool CChordTypeTable::Parse(const std::string& strText)
{
    m_types.clear();
    m_strError.clear();
    for (auto& [nLine, fields] : table_text::FieldLines(strText))
    {
        fields.resize(std::max<std::size_t>(fields.size(), 4));
        if (fields.size() != 4)
            return Fail(nLine, L"expected four fields");

        SChordType type;
        type.m_strSuffix = Widen(fields[0]);
        if (type.m_strSuffix.find_first_of(L"()") != std::wstring::npos)
            return Fail(nLine, L"a suffix may not hold a parenthesis");
        if (FindType(type.m_strSuffix))
            return Fail(nLine, L"suffix listed twice");
        for (const std::string& strTone : Words(fields[1]))
        {
            const auto nColon = strTone.find(':');
            if (nColon == std::string::npos || nColon == 0 || nColon + 1 == strTone.size() ||
                strTone.find_first_not_of("0123456789") != nColon)
                return Fail(nLine, L"a tone is semitones:role");
            SChordTone tone;
            tone.m_nSemitones = std::stoi(strTone.substr(0, nColon));
            tone.m_strRole = Widen(strTone.substr(nColon + 1));
            if (tone.m_nSemitones > 11)
                return Fail(nLine, L"a tone lies within one octave of the root");
            // A note of the chord is spelled from its role: "b3" must be three semitones.
            const std::optional<theory::SInterval> interval = theory::ParseInterval(tone.m_strRole);
            if (!interval || theory::PitchClassOf(interval->m_nSemitones) != tone.m_nSemitones)
                return Fail(nLine, L"a role is the interval of its semitones, as 3:b3 or 2:9");
            for (const SChordTone& other : type.m_tones)
                if (other.m_nSemitones == tone.m_nSemitones || other.m_strRole == tone.m_strRole)
                    return Fail(nLine, L"tone listed twice");
            type.m_tones.push_back(tone);
        }
        if (type.m_tones.empty() || type.m_tones[0].m_nSemitones != 0 || type.m_tones[0].m_strRole != L"1")
            return Fail(nLine, L"the tones begin with the root, 0:1");
        for (const std::string& strRole : Words(fields[2]))
        {
            const std::wstring strWide = Widen(strRole);
            if (std::none_of(type.m_tones.begin(), type.m_tones.end(),
                             [&](const SChordTone& tone) { return tone.m_strRole == strWide; }))
                return Fail(nLine, L"an omittable role is not a tone of the type");
            type.m_omittable.push_back(strWide);
        }
        for (const std::string& strOption : Words(fields[3]))
        {
            if (strOption == "inversion")
                type.m_bInversion = true;
            else if (strOption == "inner-mute")
                type.m_bInnerMute = true;
            else
                return Fail(nLine, L"unknown option " + Widen(strOption));
        }
        m_types.push_back(type);
    }
    if (m_types.empty())
    {
        m_strError = L"no chord types";
        return false;
    }
    return true;
}

const SChordType* CChordTypeTable::FindType(const std::wstring& strSuffix) const
{
    return table_text::FindFirst(m_types, &SChordType::m_strSuffix, strSuffix);
}

bool CChordTypeTable::Fail(int nLine, const std::wstring& strWhat)
{
    m_types.clear();
    m_strError = table_text::LineError(nLine, strWhat);
    return false;
}
