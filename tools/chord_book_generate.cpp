// SPDX-License-Identifier: MIT
// chord_book_generate <chord types table> <standard shapes table> <output chord book>
#include "chord_book_generator.h"

#include <iostream>
#include <string>

int main(int argc, char** argv)
{
    if (argc == 2 && std::string(argv[1]) == "--help")
    {
        std::cout << "usage: chord_book_generate <chord_types.txt> <chord_shapes.txt> <velantro.txt>\nWrites the chord book from the spelling table and the standard shapes.\n";
        return 0;
    }
    if (argc != 4)
    {
        std::cerr << "usage: chord_book_generate <chord_types.txt> <chord_shapes.txt> <velantro.txt>\n";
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
    CChordBookGenerator generator(table, shapes);
    if (!generator.WriteFile(argv[3]))
    {
        std::wcerr << generator.ErrorStr() << L'\n';
        return 1;
    }
    return 0;
}
