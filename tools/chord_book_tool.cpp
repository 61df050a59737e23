// SPDX-License-Identifier: MIT
#include "chord_book_tool.h"

#include <iostream>
#include <string>

std::optional<int> ReadToolTables(int argc, char** argv, const char* pszTool, const char* pszPurpose,
                                  CChordTypeTable& types, CChordShapeTable& shapes)
{
    const std::string strUsage =
        std::string("usage: ") + pszTool + " <chord_types.txt> <chord_shapes.txt> <velantro.txt>\n";
    if (argc == 2 && std::string(argv[1]) == "--help")
    {
        std::cout << strUsage << pszPurpose << '\n';
        return 0;
    }
    if (argc != 4)
    {
        std::cerr << strUsage;
        return 2;
    }
    if (!types.LoadFile(argv[1]))
    {
        std::wcerr << argv[1] << L": " << types.ErrorStr() << L'\n';
        return 1;
    }
    if (!shapes.LoadFile(argv[2]))
    {
        std::wcerr << argv[2] << L": " << shapes.ErrorStr() << L'\n';
        return 1;
    }
    return std::nullopt;
}
