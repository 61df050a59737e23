// SPDX-License-Identifier: MIT
#include "instrument_book.h"

#include "chord_book_generator.h"
#include "chord_types_text.h"

std::string GenerateInstrumentBook(const theory::SInstrument& instrument)
{
    CChordTypeTable types;
    types.Parse(GetChordTypesText());
    CChordShapeTable shapes(types, instrument.StringCount());
    // An instrument whose name has no preset, or whose preset has no shapes, goes on with the
    // shape table unparsed.
    const theory::SInstrumentPreset* pPreset = theory::FindInstrumentPreset(instrument.m_strName);
    if (pPreset && pPreset->m_pszShapes)
        shapes.Parse(GetShapeTableText(pPreset->m_pszShapes));
    CChordShapeTable tuningShapes(types, instrument.StringCount());
    const theory::STuningPreset* pTuning = theory::FindTuningPreset(instrument);
    const bool bTuningShapes = pTuning && pTuning->m_pszShapes;
    if (bTuningShapes)
        tuningShapes.Parse(GetShapeTableText(pTuning->m_pszShapes));
    // The generator keeps references to these local tables, so it must finish its text before they
    // go out of scope. A null pointer tells it that the tuning has no table.
    return CChordBookGenerator(types, shapes, instrument, bTuningShapes ? &tuningShapes : nullptr).Generate();
}
