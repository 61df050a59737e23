// SPDX-License-Identifier: MIT
#pragma once

#include <chord.h>
#include <chord_namer.h>
#include <fingering.h>
#include <instrument.h>

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

// Where a click on the diagram lands for finding a chord by its frets: a string slot
// and a row, 0 for the row of marks above the nut, 1 to CChord::kFretRowCount below it.
struct SBoardCell
{
    int m_nSlot = 0;
    int m_nRow = 0;

    bool operator==(const SBoardCell&) const = default;
};

// The cell under a point of the diagram's surface; none off the board. A left-handed
// board's strings lie mirrored.
std::optional<SBoardCell> BoardCellAt(int x, int y, bool bLeftHanded = false);

// A shape being set string by string on the diagram, and what the namer calls it: the
// first name is the chord's, the others are listed beside it.
class CFretFinder
{
public:
    // Starts from the shape of pChord, or from open strings at the nut without one.
    void Begin(const CChord* pChord);
    void End() { m_bActive = false; }
    bool IsActive() const { return m_bActive; }
    // The shapes are named as they sound on the guitar so tuned, capo and all, from the
    // next change; none is the standard guitar.
    void SetInstrument(std::optional<theory::SInstrument> instrument) { m_instrument = std::move(instrument); }

    // A click in a row below the nut puts a dot there, or takes it away (the string is then
    // open); one above the nut mutes the string, or opens a muted one.
    void Toggle(const SBoardCell& cell);

    // The shape as a chord of the book, named by the namer ("?" when nothing fits).
    const CChord& GetChord() const { return *m_pChord; }
    // The namer's other names for it, best first.
    const std::vector<std::wstring>& GetOtherNames() const { return m_otherNames; }

private:
    void Rename();

    // Made at the first shape: a window that never finds by frets reads no chord types.
    std::unique_ptr<CChordNamer> m_pNamer;
    std::optional<theory::SInstrument> m_instrument;
    bool m_bActive = false;
    SFingering m_fingering;
    std::unique_ptr<CChord> m_pChord;
    std::vector<std::wstring> m_otherNames;
};
