// SPDX-License-Identifier: MIT
#include "fret_finder.h"

#include <chord_book_line.h>
#include <diagram_geometry.h>
#include <note_names.h>

std::optional<SBoardCell> BoardCellAt(int x, int y, bool bLeftHanded)
{
    // The row of marks lies between the diagram's top and the nut; each fret row below
    // the fret line above it.
    if (y < kDiagramTop || y >= FretLineY(CChord::kFretRowCount))
        return std::nullopt;
    const int nRow = y < FretLineY(0) ? 0 : (y - FretLineY(0)) / kFretRowHeight + 1;
    for (int nSlot = 0; nSlot < CChord::kStringCount; ++nSlot)
    {
        const int nFrom = kDiagramLeft + StringOffset(nSlot, bLeftHanded) - kStringSpacing / 2;
        if (x >= nFrom && x < nFrom + kStringSpacing)
            return SBoardCell{nSlot, nRow};
    }
    return std::nullopt;
}

void CFretFinder::Begin(const CChord* pChord)
{
    m_fingering = SFingering{};
    if (pChord)
        m_fingering = FingeringOf(*pChord);
    else
        std::fill(std::begin(m_fingering.m_nFret), std::end(m_fingering.m_nFret), 0);
    m_bActive = true;
    Rename();
}

void CFretFinder::Toggle(const SBoardCell& cell)
{
    std::int32_t& nFret = m_fingering.m_nFret[cell.m_nSlot];
    if (cell.m_nRow == 0)
        nFret = nFret < 0 ? 0 : SFingering::kMuted;
    else
        nFret = nFret == cell.m_nRow ? 0 : cell.m_nRow;
    Rename();
}

void CFretFinder::Rename()
{
    if (!m_pNamer)
        m_pNamer = std::make_unique<CChordNamer>();
    std::vector<SChordName> names;
    if (!m_instrument)
        names = m_pNamer->Name(m_fingering);
    else
    {
        // The namer counts pitches from the note table's first; only their order and
        // classes matter.
        std::vector<SSoundedNote> sounded;
        for (int nSlot = CChord::kStringCount - 1; nSlot >= 0; --nSlot)
            if (const std::int32_t nFret = NeckFret(m_fingering.m_nFret[nSlot], m_fingering.m_nPosition); nFret >= 0)
                sounded.push_back(
                    {nSlot, nFret, m_instrument->OpenPitchOfSlot(nSlot) + nFret - theory::kNoteTableFirstPitch});
        names = m_pNamer->Name(sounded);
    }
    SChordBookLine line;
    line.m_strRoot = names.empty() ? L"" : theory::PitchClassName(names.front().m_nRoot);
    line.m_strName = LabelledName(names.empty() ? L"?" : names.front().m_strName, m_fingering.m_nPosition);
    line.m_nPosition = m_fingering.m_nPosition;
    for (int nSlot = 0; nSlot < CChord::kStringCount; ++nSlot)
        line.m_rows[static_cast<std::size_t>(nSlot)] = m_fingering.m_nFret[nSlot];
    m_pChord = std::make_unique<CChord>(FormatChordBookLine(line));
    m_otherNames.clear();
    for (std::size_t i = 1; i < names.size(); ++i)
        m_otherNames.push_back(names[i].m_strName);
}
