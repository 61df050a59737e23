// SPDX-License-Identifier: MIT
// ChordPro import from arbitrary bytes. Every line it writes must be one the chord book
// reads back as written, and must survive an export and a second import unchanged.
#include "chordpro_export.h"
#include "chordpro_import.h"

#include "chord.h"
#include "chord_book_text.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

namespace
{

void Check(bool bCondition)
{
    if (!bCondition)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* pData, std::size_t nSize)
{
    CChordProImport import;
    import.Read(std::string_view(reinterpret_cast<const char*>(pData), nSize), L"fuzz.cho");
    for (const std::wstring& strError : import.GetErrors())
        Check(strError.rfind(L"fuzz.cho:", 0) == 0);

    const std::string strBook = import.GetBookText();
    // The loader stops at an empty line and drops a last line without a line feed.
    Check(!strBook.empty() && strBook.back() == '\n' && strBook.find("\n\n") == std::string::npos);

    for (const std::wstring& strLine : import.GetLines())
    {
        Check(strLine.find(L'\n') == std::wstring::npos);
        Check(ClassifyChordBookLine(strLine) == EChordBookLine::Chord);
        const CChord chord(strLine);
        Check(!chord.GetRoot().empty() && chord.GetName().rfind(chord.GetRoot(), 0) == 0);
        Check(chord.GetPosition() >= 0);
        for (int nSlot = 0; nSlot < CChord::kStringCount; ++nSlot)
            Check(chord.GetFret(nSlot) >= -1 && chord.GetFret(nSlot) <= CChord::kFretRowCount);

        std::wstring strAgain;
        std::wstring strRoot;
        std::wstring strWhy;
        Check(CChordProImport::ToBookLine(ChordProChordOf(chord, EChordProVoicings::All), strAgain, strRoot, strWhy));
        Check(strAgain == strLine);
    }
    return 0;
}
