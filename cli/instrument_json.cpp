// SPDX-License-Identifier: MIT
#include "instrument_json.h"

#include "chord.h"
#include "chord_book_line.h"
#include "chord_json.h"
#include "chord_library.h"
#include "chord_symbol.h"
#include "chord_types_text.h"
#include "core/text_converter.h"
#include "instrument.h"
#include "note_names.h"

// Turns one voicing of an instrument's book into a JSON object. A single pass over the strings
// fills the frets, the notes and the capo-relative neck, which AddHandFingering then reads to
// extend the finished entry.
nlohmann::json InstrumentChordToJson(const CChord& chord, const theory::SInstrument& instrument)
{
    // The spelling table is read once, for every entry.
    static const CChordTypeTable types = [] {
        CChordTypeTable table;
        table.Parse(GetChordTypesText());
        return table;
    }();
    SChordSymbol symbol;
    theory::SNoteName root;
    // A name that fails any of these steps still gets its notes, only without the chord's own
    // spelling.
    const bool bSpelled = theory::ParseChordSymbol(types, WithoutLabel(chord.GetName()), symbol) && symbol.m_pType &&
                          theory::ParseNoteName(symbol.m_strRoot, root) > 0;
    nlohmann::json tuning = nlohmann::json::array();
    // The open pitches have the capo in them: with a capo at 2, a string held as 42 is listed as
    // 40.
    for (int nPitch : instrument.m_openPitches)
        tuning.push_back(WideToUtf8(theory::ScientificPitchName(nPitch - instrument.m_nCapo)));
    nlohmann::json frets = nlohmann::json::array();
    nlohmann::json notes = nlohmann::json::array();
    std::vector<int> neck;
    // Slots count from the highest string, so going down puts the lowest first.
    for (int nSlot = chord.GetStringCount() - 1; nSlot >= 0; --nSlot)
    {
        const std::int32_t nFret = NeckFret(chord.GetFret(nSlot), chord.GetPosition());
        neck.push_back(nFret);
        // With a capo at 2, fret 3 of the diagram becomes 5 and an open string 2; a muted one
        // stays -1, without the capo added.
        frets.push_back(nFret < 0 ? -1 : nFret + instrument.m_nCapo);
        if (nFret < 0)
            continue;
        // The fret here is the one counted from the capo, not the one just written to frets.
        const int nPitch = instrument.OpenPitchOfSlot(nSlot) + nFret;
        notes.push_back(WideToUtf8(
            bSpelled ? theory::ScientificPitchName(nPitch, theory::SpellInChord(theory::PitchClassOf(nPitch), root,
                                                                                *symbol.m_pType))
                     : theory::ScientificPitchName(nPitch)));
    }
    nlohmann::json entry = {{"name", WideToUtf8(chord.GetName())},
                            {"root", WideToUtf8(chord.GetRoot())},
                            {"instrument", WideToUtf8(instrument.m_strName)},
                            {"tuning", tuning},
                            {"capo", instrument.m_nCapo},
                            {"position", chord.GetPosition()},
                            {"frets", frets},
                            {"notes", notes}};
    // The capo stands for the nut: a barre's fret is counted from the nut, as the frets are.
    AddHandFingering(entry, neck, [&](int nFret) { return nFret + instrument.m_nCapo; });
    return entry;
}
