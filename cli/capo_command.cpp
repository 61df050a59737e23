// SPDX-License-Identifier: MIT
// velantro-chord capo SONG [--json]: where a capo makes a ChordPro song easiest to play,
// by how many of the shapes under it are open shapes of the book.
#include "command.h"

#include "chord.h"
#include "chord_lookup.h"
#include "chordpro_transpose.h"
#include "core/file.h"
#include "core/text_converter.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <iostream>

namespace
{

// The capo positions weighed: from none up to the seventh fret, past which players rarely
// clamp one.
constexpr int kHighestCapo = 7;

// An open shape: the book's first voicing of the name lies at the nut (position 0) and
// sounds at least one open string. F (133211) and Bb (x13331) are barres from the nut,
// not open shapes; a name the book lacks is none, but for a slash chord composed over its
// bass, whose first voicing counts as the book's would (Am7/G, 302010).
bool IsOpenShape(const CChordLookup& lookup, const std::wstring& strName)
{
    const CChordLookup::CResult found = lookup.Find(strName);
    if (found.voicings.empty())
        return false;
    const CChord& first = *found.voicings.front();
    if (first.GetPosition() != 0)
        return false;
    for (int nSlot = 0; nSlot < CChord::kStringCount; ++nSlot)
        if (first.GetFret(nSlot) == 0)
            return true;
    return false;
}

// The shapes played with the capo at one fret.
struct SCapoPosition
{
    int m_nCapo = 0;
    std::vector<std::wstring> m_shapes;
    int m_nOpen = 0;
};

class CCapoCommand final : public CCommand
{
public:
    CLI::App* AddTo(CLI::App& app) override
    {
        CLI::App* pCommand = app.add_subcommand(
            "capo", "The capo positions 0 to " + std::to_string(kHighestCapo) +
                        " for a ChordPro song, best first: the shapes to play at each and how many are open shapes");
        pCommand->add_option("SONG", m_strSong, "The ChordPro song, e.g. song.cho, or - for standard input")->required();
        pCommand->add_flag("--json", m_bJson,
                           "Print a JSON array of objects, best first: capo, chords (the shapes) and open (how many "
                           "are open shapes)");
        return pCommand;
    }

    CCommandResult Run(CCommandContext& context) override
    {
        const std::string strShown = m_strSong == kStandardStream ? "standard input" : WideToUtf8(DisplayPath(m_strSong));
        std::string strSong;
        std::wstring strError;
        if (!ReadSong(m_strSong, strSong, strError))
            return CCommandResult::Failure(WideToUtf8(strError));
        std::string strLibraryError;
        if (!context.GetLibrary(&strLibraryError))
            return CCommandResult::Failure(strLibraryError);

        std::vector<SCapoPosition> positions;
        std::vector<SChordProWarning> warnings;
        for (int nCapo = 0; nCapo <= kHighestCapo; ++nCapo)
        {
            SChordProTransposition moved;
            if (!TransposeChordPro(strSong, -nCapo, nullptr, moved, strError))
                return CCommandResult::Failure(strShown + ": " + WideToUtf8(strError));
            if (nCapo == 0)
                warnings = moved.m_warnings;
            SCapoPosition position{nCapo, moved.m_chords, 0};
            position.m_nOpen = static_cast<int>(std::count_if(
                position.m_shapes.begin(), position.m_shapes.end(),
                [&](const std::wstring& strShape) { return IsOpenShape(context.GetLookup(), strShape); }));
            positions.push_back(std::move(position));
        }
        // Most open shapes first; of as many, the lower capo.
        std::stable_sort(positions.begin(), positions.end(),
                         [](const SCapoPosition& a, const SCapoPosition& b) { return a.m_nOpen > b.m_nOpen; });

        if (m_bJson)
        {
            nlohmann::json list = nlohmann::json::array();
            for (const SCapoPosition& position : positions)
            {
                nlohmann::json chords = nlohmann::json::array();
                for (const std::wstring& strShape : position.m_shapes)
                    chords.push_back(WideToUtf8(strShape));
                list.push_back({{"capo", position.m_nCapo}, {"chords", chords}, {"open", position.m_nOpen}});
            }
            context.Out() << list.dump(2) << '\n';
        }
        else
            for (const SCapoPosition& position : positions)
            {
                context.Out() << "capo " << position.m_nCapo << ":";
                for (const std::wstring& strShape : position.m_shapes)
                    context.Out() << ' ' << WideToUtf8(strShape);
                context.Out() << " (" << position.m_nOpen << " open)\n";
            }

        for (const SChordProWarning& warning : warnings)
            std::cerr << strShown << ':' << warning.m_nLine << ": " << WideToUtf8(warning.m_strText) << '\n';
        if (!warnings.empty())
            return CCommandResult::Failure(strShown + ": " + std::to_string(warnings.size()) +
                                           (warnings.size() == 1 ? " place passed over" : " places passed over"));
        return {};
    }

private:
    std::string m_strSong;
    bool m_bJson = false;
};

const CCommandRegistration registration(76, [] { return std::make_unique<CCapoCommand>(); });

} // namespace
