// SPDX-License-Identifier: MIT
#include "chord_json.h"

#include "chord.h"
#include "chord_book_line.h"
#include "chord_library.h"
#include "hand_fingering.h"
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

// "fingers" beside "frets", in the same order and units, and "barres": the fret in the
// frets' units, the strings numbered as the notes number them. A shape no hand holds
// gives null fingers and no barres.
void AddFingers(nlohmann::json& entry, const SFingering& fingering)
{
    std::vector<int> neck;
    for (int nSlot = CChord::kStringCount - 1; nSlot >= 0; --nSlot)
        neck.push_back(NeckFret(fingering.m_nFret[nSlot], fingering.m_nPosition));
    AddHandFingering(entry, neck, [&](int nFret) { return DiagramRow(nFret, fingering.m_nPosition); });
}

} // namespace

void AddHandFingering(nlohmann::json& entry, const std::vector<int>& neck, const std::function<int(int)>& fretOut)
{
    theory::SHandFingering hand;
    std::wstring strWhy;
    nlohmann::json barres = nlohmann::json::array();
    if (!theory::FingerShape(neck, hand, strWhy))
    {
        entry["fingers"] = nullptr;
        entry["barres"] = barres;
        return;
    }
    const auto stringNumber = [&](int nFromLow) { return static_cast<int>(neck.size()) - nFromLow; };
    for (const theory::SBarre& barre : hand.m_barres)
        barres.push_back({{"fret", fretOut(barre.m_nFret)},
                          {"first", stringNumber(barre.m_nFirst)},
                          {"last", stringNumber(barre.m_nLast)},
                          {"finger", barre.m_nFinger}});
    entry["fingers"] = hand.m_fingers;
    entry["barres"] = barres;
}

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
    nlohmann::json entry = {{"name", WideToUtf8(chord.GetName())},
                            {"root", WideToUtf8(chord.GetRoot())},
                            {"label", WideToUtf8(chord.GetLabel())},
                            {"position", chord.GetPosition()},
                            {"frets", FretsToJson(fingering)},
                            {"notes", NotesToJson(fingering, bNamed ? &symbol : nullptr)}};
    AddFingers(entry, fingering);
    return entry;
}

nlohmann::json LibraryToJson(const CChordLibrary& library, const std::wstring& strRoot)
{
    return LibraryToJson(library, strRoot, ChordToJson);
}

nlohmann::json LibraryToJson(const CChordLibrary& library, const std::wstring& strRoot,
                             const std::function<nlohmann::json(const CChord&)>& chordToJson)
{
    nlohmann::json chords = nlohmann::json::array();
    for (int r = 0; r < library.GetRootCount(); ++r)
    {
        const std::wstring strName = library.GetRootName(r);
        if (!strRoot.empty() && strName != strRoot)
            continue;
        for (int i = 0; i < library.GetChordCount(strName); ++i)
            chords.push_back(chordToJson(*library.GetChord(strName, i)));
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
    nlohmann::json entry = {{"position", fingering.m_nPosition},
                            {"frets", FretsToJson(fingering)},
                            {"notes", NotesToJson(fingering, bNamed ? &first : nullptr)},
                            {"names", namesJson}};
    AddFingers(entry, fingering);
    return entry;
}
