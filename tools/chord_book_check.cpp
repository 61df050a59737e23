// SPDX-License-Identifier: MIT
// chord_book_check <chord types table> <standard shapes table> <chord book>: lists every
// rule a line breaks.
#include "chord_book_checker.h"

#include <fstream>
#include <iostream>
#include <string>
#include <sstream>

int main(int argc, char** argv)
{
    if (argc == 2 && std::string(argv[1]) == "--help")
    {
        std::cout << "usage: chord_book_check <chord_types.txt> <chord_shapes.txt> <velantro.txt>\nLists every rule that a line of the chord book breaks; exits 1 when there is one.\n";
        return 0;
    }
    if (argc != 4)
    {
        std::cerr << "usage: chord_book_check <chord_types.txt> <chord_shapes.txt> <velantro.txt>\n";
        return 2;
    }
    CChordTypeTable table;
    if (!table.LoadFile(argv[1]))
    {
        std::wcerr << argv[1] << L": " << table.ErrorStr() << L'\n';
        return 1;
    }
    CChordShapeTable shapes(table);
    if (!shapes.LoadFile(argv[2]))
    {
        std::wcerr << argv[2] << L": " << shapes.ErrorStr() << L'\n';
        return 1;
    }
    std::ifstream in(argv[3], std::ios::binary);
    if (!in)
    {
        std::cerr << "cannot open " << argv[3] << '\n';
        return 1;
    }
    std::ostringstream text;
    text << in.rdbuf();
    const CChordBookChecker checker(table, &shapes);
    std::vector<SChordBookProblem> problems = checker.CheckTable();
    const std::vector<SChordBookProblem> bookProblems = checker.CheckFile(text.str());
    problems.insert(problems.end(), bookProblems.begin(), bookProblems.end());
    for (const SChordBookProblem& problem : problems)
        std::wcout << FormatProblem(problem) << L'\n';
    return problems.empty() ? 0 : 1;
}
