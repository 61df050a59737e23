// SPDX-License-Identifier: MIT
// A whole chord book from arbitrary bytes, read through the real file layer.
#include "chord_library.h"

#include "chord.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <sys/mman.h>
#include <unistd.h>

namespace
{

// An in-memory file, reopened by path as the loader opens the file beside the program.
int MemoryFile()
{
    static const int hFile = memfd_create("velantro.txt", 0);
    return hFile;
}

void Check(bool bCondition)
{
    if (!bCondition)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* pData, std::size_t nSize)
{
    const int hFile = MemoryFile();
    Check(hFile >= 0 && ftruncate(hFile, 0) == 0);
    Check(pwrite(hFile, pData, nSize, 0) == static_cast<ssize_t>(nSize));

    const std::string strPath = "/proc/self/fd/" + std::to_string(hFile);
    CChordLibrary* pLibrary = new CChordLibrary;
    const CChordBookLoad load = pLibrary->Load(strPath);

    const int nRoots = pLibrary->GetRootCount();
    Check(nRoots >= 0 && nRoots <= CChordLibrary::MAX_ROOTS);
    for (int r = 0; r < nRoots; ++r)
    {
        const std::wstring strRoot = pLibrary->GetRootName(r);
        Check(pLibrary->FindRoot(strRoot) == r);
        const int nChords = pLibrary->GetChordCount(strRoot);
        Check(nChords >= 1 && nChords <= CChordLibrary::MAX_CHORDS_PER_ROOT);
        for (int i = 0; i < nChords; ++i)
        {
            const CChord* pChord = pLibrary->GetChord(strRoot, i);
            Check(pChord != nullptr && pChord->GetRoot() == strRoot);
            Check(pLibrary->GetChordName(strRoot, i) == pChord->GetName());
        }
        Check(pLibrary->GetChord(strRoot, nChords) == nullptr);
    }
    Check(pLibrary->GetRootName(nRoots).empty());

    // The result agrees with what was filed.
    Check(load.eResult != EChordBookLoad::NotOpened);
    Check((load.eResult == EChordBookLoad::NoChordLines) == (nSize > 0 && nRoots == 0));
    Check(load.strReason.empty() == (load.eResult == EChordBookLoad::Read));
    Check(load.nRefused >= 0 && (load.nRefused == 0) == (load.nFirstRefusedLine == 0));
    Check(load.nRefused == 0 || (!load.strFirstRefused.empty() && !load.strRefusal.empty()));
    Check((load.eStop == EChordBookStop::EndOfText) == (load.nStopLine == 0));
    Check(load.nFirstRefusedLine == 0 || load.nStopLine == 0 || load.nFirstRefusedLine < load.nStopLine);

    delete pLibrary;
    pLibrary = nullptr;
    return 0;
}
