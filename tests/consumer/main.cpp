// SPDX-License-Identifier: MIT
// Loads a small chord book through the installed library; exits 0 when it reads back.
#include "chord.h"
#include "chord_library.h"

#include <cstdio>
#include <fstream>
#include <string>

int main(int argc, char** argv)
{
    if (argc != 2)
        return 2;
    const std::string strPath = std::string(argv[1]) + "/velantro.txt";
    std::ofstream(strPath, std::ios::binary) << "C;C;0;-1,3,2,0,1,0\nG;G (3fr);3;1,3,3,2,1,1\n";

    CChordLibrary* pLibrary = new CChordLibrary(std::wstring(strPath.begin(), strPath.end()));
    const CChord* pChord = pLibrary->GetChord(L"G", 0);
    const bool bRead = pLibrary->GetRootCount() == 2 && pChord && pChord->GetLabel() == L"3fr" &&
                       pChord->GetFret(5) == 1;
    delete pLibrary;
    pLibrary = nullptr;
    std::puts(bRead ? "chord book read" : "chord book NOT read");
    return bRead ? 0 : 1;
}
