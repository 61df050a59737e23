// SPDX-License-Identifier: MIT
// ChordPro import from arbitrary bytes. Every line it writes must be one the chord book
// reads back as written; the book it writes must load whole, holding as many chords as
// the import counted; and the book must survive an export and a second import unchanged.
#include "chordpro_export.h"
#include "chordpro_import.h"

#include "chord.h"
#include "chord_book_text.h"
#include "chord_library.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string_view>
#include <unistd.h>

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

    const std::vector<std::wstring> lines = import.GetLines();
    Check(static_cast<int>(lines.size()) == import.GetReadCount());
    for (const std::wstring& strLine : lines)
    {
        Check(strLine.find(L'\n') == std::wstring::npos);
        Check(ClassifyChordBookLine(strLine) == EChordBookLine::Chord);
        const CChord chord(strLine);
        Check(!chord.GetRoot().empty() && chord.GetName().rfind(chord.GetRoot(), 0) == 0);
        Check(chord.GetPosition() >= 0);
        for (int nSlot = 0; nSlot < CChord::kStringCount; ++nSlot)
            Check(chord.GetFret(nSlot) >= -1 && chord.GetFret(nSlot) <= CChord::kFretRowCount);
    }

    if (lines.empty())
        return 0;
    // What the window keeps of the book: every chord the import counted.
    const std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("chordpro_import_fuzzer_" + std::to_string(getpid()) + ".txt");
    std::ofstream(path, std::ios::binary) << strBook;
    const auto pLibrary = std::make_unique<CChordLibrary>();
    const CChordBookLoad load = pLibrary->Load(path);
    std::filesystem::remove(path);
    Check(load.eResult == EChordBookLoad::Read && load.nRefused == 0 && load.eStop == EChordBookStop::EndOfText);
    int nHeld = 0;
    for (int r = 0; r < pLibrary->GetRootCount(); ++r)
        nHeld += pLibrary->GetChordCount(pLibrary->GetRootName(r));
    Check(nHeld == import.GetReadCount());

    // Out to ChordPro and back in: the same lines.
    std::vector<SChordProChord> chords;
    std::wstring strError;
    Check(ExportChordPro(*pLibrary, {}, EChordProVoicings::All, chords, strError));
    CChordProImport again;
    again.Read(ChordProText(chords), L"again.cho");
    Check(again.GetErrors().empty());
    Check(again.GetLines() == lines);
    return 0;
}
