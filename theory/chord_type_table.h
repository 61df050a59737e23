// SPDX-License-Identifier: MIT
#pragma once

#include <algorithm>
#include <string>
#include <vector>

// One tone of a chord type: its distance from the root within the octave and its role,
// the interval that names it ("1", "b3", "#11").
struct SChordTone
{
    int m_nSemitones = 0;
    std::wstring m_strRole;
};

// One chord type of the spelling table.
struct SChordType
{
    std::wstring m_strSuffix;
    std::vector<SChordTone> m_tones;
    std::vector<std::wstring> m_omittable; // roles a voicing may leave out
    bool m_bInversion = false;             // the lowest note need not be the root
    bool m_bInnerMute = false;             // a muted string may lie between sounding ones

    bool MayOmit(const std::wstring& strRole) const;
};

// The spelling table (data/chord_types.txt): chord types in the chord book's order.
class CChordTypeTable
{
public:
    // Reads the table from a file; false with ErrorStr() set when it cannot be read.
    bool LoadFile(const std::string& strPath);
    // Reads the table from its text.
    bool Parse(const std::string& strText);

    const std::vector<SChordType>& GetTypes() const { return m_types; }
    // The type with this suffix, or null.
    const SChordType* FindType(const std::wstring& strSuffix) const;
    const std::wstring& ErrorStr() const { return m_strError; }

private:
    bool Fail(int nLine, const std::wstring& strWhat);

    std::vector<SChordType> m_types;
    std::wstring m_strError;
};

// The text rules the chord book's tables share.
namespace table_text
{
// Bytes widened one for one: the tables are ASCII.
std::wstring Widen(const std::string& str);
// The lines of a table that hold fields, with their numbers counted from 1: each line's
// ';'-separated fields without the blanks around them; blank lines and '#' comments
// hold none.
struct SFieldLine
{
    int m_nLine = 0;
    std::vector<std::string> m_fields;
};
std::vector<SFieldLine> FieldLines(const std::string& strText);
// The whole file's bytes; false when it cannot be opened.
bool ReadFile(const std::string& strPath, std::string& strText);
// "line 3: what" for a table's error.
std::wstring LineError(int nLine, const std::wstring& strWhat);

// The first item whose member equals the key, or null.
template <class T, class TKey>
const T* FindFirst(const std::vector<T>& items, TKey T::*pMember, const TKey& key)
{
    const auto it = std::find_if(items.begin(), items.end(), [&](const T& item) { return item.*pMember == key; });
    return it == items.end() ? nullptr : &*it;
}
} // namespace table_text
