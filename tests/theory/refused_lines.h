// SPDX-License-Identifier: MIT
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

// A line that a table refuses, and a part of the reason it gives.
struct SRefusedLine
{
    const char* m_pszLine;
    const wchar_t* m_pszError;
};

// Reads each line after the two good lines of strGood into a fresh table: the table is
// refused, says why at line 3, and holds nothing (isEmpty).
template <class TMakeTable, class TIsEmpty>
void ExpectRefusedAtLine3(const std::string& strGood, std::initializer_list<SRefusedLine> lines, TMakeTable makeTable,
                          TIsEmpty isEmpty)
{
    for (const SRefusedLine& line : lines)
    {
        auto table = makeTable();
        EXPECT_FALSE(table.Parse(strGood + line.m_pszLine + "\n")) << line.m_pszLine;
        EXPECT_NE(table.ErrorStr().find(L"line 3"), std::wstring::npos) << line.m_pszLine;
        EXPECT_NE(table.ErrorStr().find(line.m_pszError), std::wstring::npos) << line.m_pszLine;
        EXPECT_TRUE(isEmpty(table)) << line.m_pszLine;
    }
}
