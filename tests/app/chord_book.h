// SPDX-License-Identifier: MIT
#pragma once

#include "chord.h"

#include <string>
#include <vector>

// The chord book a test's program runs against, read the way the program files it:
// roots in the order of their first line, each root's chords in file order.
struct CChordBook
{
    struct Root
    {
        std::wstring m_strName;
        std::vector<CChord> m_chords;
    };

    std::vector<Root> m_roots;

    // False when the file cannot be read.
    bool Read(const std::string& strPath);
};

std::string Narrow(const std::wstring& str);

// True when none of the chord's strings is muted.
bool AllSounding(const CChord& chord);
