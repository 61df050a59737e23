// SPDX-License-Identifier: MIT
// chord_book_generate <chord types table> <standard shapes table> <output chord book>
#include "chord_book_generator.h"
#include "chord_book_tool.h"

#include <iostream>

int main(int argc, char** argv)
{
    CChordTypeTable table;
    CChordShapeTable shapes(table);
    if (const auto nDone = ReadToolTables(argc, argv, "chord_book_generate",
                                          "Writes the chord book from the spelling table and the standard shapes.",
                                          table, shapes))
        return *nDone;
    CChordBookGenerator generator(table, shapes);
    if (!generator.WriteFile(argv[3]))
    {
        std::wcerr << generator.ErrorStr() << L'\n';
        return 1;
    }
    return 0;
}
