// SPDX-License-Identifier: MIT
// chord_book_check <chord types table> <standard shapes table> <chord book>: lists every
// rule a line breaks.
#include "chord_book_checker.h"
#include "chord_book_tool.h"

#include <iostream>
#include <string>
#include <vector>

int main(int argc, char** argv)
{
    CChordTypeTable table;
    CChordShapeTable shapes(table);
    if (const auto nDone = ReadToolTables(
            argc, argv, "chord_book_check",
            "Lists every rule that a line of the chord book breaks; exits 1 when there is one.", table, shapes))
        return *nDone;
    std::string strBook;
    if (!table_text::ReadFile(argv[3], strBook))
    {
        std::cerr << "cannot open " << argv[3] << '\n';
        return 1;
    }
    const CChordBookChecker checker(table, &shapes);
    std::vector<SChordBookProblem> problems = checker.CheckTable();
    const std::vector<SChordBookProblem> bookProblems = checker.CheckFile(strBook);
    problems.insert(problems.end(), bookProblems.begin(), bookProblems.end());
    for (const SChordBookProblem& problem : problems)
        std::wcout << FormatProblem(problem) << L'\n';
    return problems.empty() ? 0 : 1;
}
