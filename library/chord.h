// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// One chord of the chord book: one line "root;name;position;f5,f4,f3,f2,f1,f0",
// split into its fields once, at construction. Fret numbers are indexed by string
// slot (0 = highest string); negative is muted, 0 open, f > 0 stopped on row f.
class CChord
{
public:
    static constexpr int kStringCount = 6;
    // The fret rows that a chord's diagram shows below the nut or the base fret.
    static constexpr int kFretRowCount = 5;

    explicit CChord(std::wstring_view strLine);
    virtual ~CChord();

    std::wstring GetRoot() const;
    std::wstring GetName() const;
    std::wstring GetLabel() const;
    std::int32_t GetPosition() const;
    std::int32_t GetFret(int nSlot) const;

private:
    void Parse(std::wstring_view strLine);

    std::wstring m_strLabel;
    std::int32_t m_nPosition = 0;
    std::wstring m_strRoot;
    std::wstring m_strName;
    std::int32_t m_nFret[kStringCount] = {};
};
