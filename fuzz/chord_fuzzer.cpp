// SPDX-License-Identifier: MIT
// One library line from arbitrary bytes, converted as the loader converts them.
#include "chord.h"

#include "core/text_converter.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* pData, std::size_t nSize)
{
    const std::string strBytes(reinterpret_cast<const char*>(pData), nSize);
    const CChord chord(MultiByteToWide(strBytes));

    // Root and name end at their semicolons, and the label is a part of the name.
    if (chord.GetRoot().find(L';') != std::wstring::npos || chord.GetName().find(L';') != std::wstring::npos ||
        chord.GetName().find(chord.GetLabel()) == std::wstring::npos)
        std::abort();
    return 0;
}
