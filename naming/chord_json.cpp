// SPDX-License-Identifier: MIT
#include "chord_json.h"

#include "chord.h"
#include "chord_book_line.h"
#include "chord_library.h"
#include "note_names.h"
#include "pitch_model.h"
#include "core/text_converter.h"

namespace
{

nlohmann::json FretsToJson(const SFingering& fingering)
{
    nlohmann::json frets = nlohmann::json::array();
    for (int nSlot = CChord::kStringCount - 1; nSlot >= 0; --nSlot)
        frets.push_back(fingering.m_nFret[nSlot] < 0 ? SFingering::kMuted : fingering.m_nFret[nSlot]);
    return frets;
}

} // namespace

nlohmann::json NotesToJson(const SFingering& fingering, const SChordSymbol* pChord)
{
    theory::SNoteName root;
    const bool bSpelled = pChord && pChord->m_pType && theory::ParseNoteName(pChord->m_strRoot, root) > 0;
    nlohmann::json notesJson = nlohmann::json::array();
    for (const SSoundedNote& note : SoundedNotes(fingering))
    {
        const int nPitch = theory::NoteTablePitch(note.m_nNoteIndex);
        const std::wstring strNote =
            bSpelled ? theory::ScientificPitchName(nPitch, theory::SpellInChord(nPitch, root, *pChord->m_pType))
                     : theory::ScientificPitchName(nPitch);
        notesJson.push_back({{"string", note.m_nSlot + 1},
                             {"fret", note.m_nFret},
                             {"note", WideToUtf8(strNote)},
                             {"frequency", pitch::kNoteTable[note.m_nNoteIndex]}});
    }
    return notesJson;
}

nlohmann::json ChordToJson(const CChord& chord)
{
    // The spelling table is read once, for every entry.
    static const CChordNamer namer;
    SChordSymbol symbol;
    const bool bNamed = namer.IsReady() && theory::ParseChordSymbol(namer.GetTable(), WithoutLabel(chord.GetName()), symbol);
    const SFingering fingering = FingeringOf(chord);
    return {{"name", WideToUtf8(chord.GetName())},
            {"root", WideToUtf8(chord.GetRoot())},
            {"label", WideToUtf8(chord.GetLabel())},
            {"position", chord.GetPosition()},
            {"frets", FretsToJson(fingering)},
            {"notes", NotesToJson(fingering, bNamed ? &symbol : nullptr)}};
}

nlohmann::json LibraryToJson(const CChordLibrary& library, const std::wstring& strRoot)
{
    nlohmann::json chords = nlohmann::json::array();
    for (int r = 0; r < library.GetRootCount(); ++r)
    {
        const std::wstring strName = library.GetRootName(r);
        if (!strRoot.empty() && strName != strRoot)
            continue;
        for (int i = 0; i < library.GetChordCount(strName); ++i)
            chords.push_back(ChordToJson(*library.GetChord(strName, i)));
    }
    return chords;
}

nlohmann::json NamesToJson(const CChordNamer& namer, const SFingering& fingering, const std::vector<SChordName>& names)
{
    nlohmann::json namesJson = nlohmann::json::array();
    for (const SChordName& name : names)
        namesJson.push_back(WideToUtf8(name.m_strName));
    SChordSymbol first;
    const bool bNamed = !names.empty() && theory::ParseChordSymbol(namer.GetTable(), names.front().m_strName, first);
    return {{"position", fingering.m_nPosition},
            {"frets", FretsToJson(fingering)},
            {"notes", NotesToJson(fingering, bNamed ? &first : nullptr)},
            {"names", namesJson}};
}
