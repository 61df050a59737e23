// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// One chord of the chord book: one line "root;name;position;f5,f4,f3,f2,f1,f0",
// split into its fields once, at construction. Fret numbers are indexed by string
// slot (0 = highest string); negative is muted, 0 open, f > 0 stopped on row f.
// The window's book is the six-string guitar's; a book of another instrument has one
// fret per string of it ("C;C;0;0,0,0,3" on the ukulele).
class CChord
{
public:
    static constexpr int kStringCount = 6;
    // The most strings of an instrument the chord book knows (the seven-string guitar).
    static constexpr int kMaxStringCount = 7;
    // The fret rows that a chord's diagram shows below the nut or the base fret.
    static constexpr int kFretRowCount = 5;

    explicit CChord(std::wstring_view strLine);
    // A line of a book of nStringCount strings (1 to kMaxStringCount).
    CChord(std::wstring_view strLine, int nStringCount);
    virtual ~CChord();

    std::wstring GetRoot() const;
    std::wstring GetName() const;
    std::wstring GetLabel() const;
    std::int32_t GetPosition() const;
    std::int32_t GetFret(int nSlot) const;
    int GetStringCount() const { return m_nStringCount; }

private:
    void Parse(std::wstring_view strLine);

    std::wstring m_strLabel;
    std::int32_t m_nPosition = 0;
    std::wstring m_strRoot;
    std::wstring m_strName;
    int m_nStringCount = kStringCount;
    std::int32_t m_nFret[kMaxStringCount] = {};
};
