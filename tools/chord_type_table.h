// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <vector>

// One tone of a chord type: its distance from the root and its role ("1", "b3", "#11").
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

// The spelling table (tools/chord_types.txt): chord types in the chord book's order.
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
// Without leading and trailing blanks, tabs and carriage returns.
std::string Trim(const std::string& str);
// A line's ';'-separated fields, trimmed; none for a blank line or a '#' comment.
std::vector<std::string> Fields(const std::string& strLine);
// The whole file's bytes; false when it cannot be opened.
bool ReadFile(const std::string& strPath, std::string& strText);
} // namespace table_text

// One name for each pitch class, 0 = C: the spelling the chord book uses first.
inline constexpr const wchar_t* kChordBookRoots[] = {L"C",  L"C#", L"D",  L"Eb", L"E",  L"F",
                                                     L"F#", L"G",  L"Ab", L"A",  L"Bb", L"B"};

// A root of the chord book as the root selector shows it.
struct SChordBookRoot
{
    const wchar_t* m_pszName;
    int m_nPitchClass; // 0 = C
};

// The roots of the chord book, in its order. The five black-key roots appear under both
// spellings, each with all its chords, so that G#m and Abm are both where a reader of a
// songbook looks for them.
inline constexpr SChordBookRoot kChordBookRootSpellings[] = {
    {L"C", 0},  {L"C#", 1}, {L"Db", 1}, {L"D", 2},  {L"D#", 3}, {L"Eb", 3}, {L"E", 4},  {L"F", 5},  {L"F#", 6},
    {L"Gb", 6}, {L"G", 7},  {L"G#", 8}, {L"Ab", 8}, {L"A", 9},  {L"A#", 10}, {L"Bb", 10}, {L"B", 11}};
