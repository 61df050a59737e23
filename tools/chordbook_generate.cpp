// SPDX-License-Identifier: MIT
// chordbook_generate <chord types table> <output chord book>
#include "chordbook_generator.h"

#include <iostream>

// Turns a chord types table into a chord book file; exits with 2 on a wrong argument count, 1 when
// loading or writing fails.
int main(int argc, char** argv)
{
    if (argc != 3)
    {
        std::cerr << "usage: chordbook_generate <chord_types.txt> <velantro.txt>\n";
        return 2;
    }
    CChordTypeTable table;
    if (!table.LoadFile(argv[1]))
    {
        std::wcerr << table.ErrorStr() << L'\n';
        return 1;
    }
    // The generator holds a reference to the table, not a copy, so the table must outlive it.
    CChordbookGenerator generator(table);
    if (!generator.WriteFile(argv[2]))
    {
        std::wcerr << generator.ErrorStr() << L'\n';
        return 1;
    }
    return 0;
}
