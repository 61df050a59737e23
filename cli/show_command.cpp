// SPDX-License-Identifier: MIT
// velantro-chord show NAME [--all] [--json] [--style pocket|songbook] [--labels ...]: the
// diagram in the terminal, or the entry as JSON; a composed slash chord says so.
#include "command.h"

#include "chord.h"
#include "chord_json.h"
#include "chord_lookup.h"
#include "core/text_converter.h"
#include "instrument.h"
#include "instrument_json.h"
#include "picture_options.h"
#include "text_diagram.h"

namespace
{

// Under the diagram of a slash chord the book does not hold.
constexpr char kComposedNote[] = "composed: the chord's voicing over the bass, not in the book";

class CShowCommand final : public CCommand
{
public:
    CLI::App* AddTo(CLI::App& app) override
    {
        CLI::App* pCommand = app.add_subcommand(
            "show", "Draw a chord's diagram in the terminal (plain ASCII when the locale is not UTF-8)");
        m_chord.AddTo(pCommand);
        pCommand->add_flag("--all", m_bAll, "Show every voicing of the name");
        pCommand->add_flag("--json", m_bJson,
                           "Print the chord entry as JSON: name, root, label, position, frets, the notes "
                           "sounded, fingers and barres, and composed: true for a slash chord composed over its bass "
                           "(with --all, an array of entries)");
        AddDiagramStyleOptions(pCommand, m_diagram);
        return pCommand;
    }

    CCommandResult Run(CCommandContext& context) override
    {
        std::string strError;
        if (!context.GetLibrary(&strError))
            return CCommandResult::Failure(strError);
        // Every voicing of the name, or the one asked for; the result owns composed ones.
        CChordLookup::CResult all;
        std::vector<const CChord*> chords;
        bool bComposed = false;
        if (m_bAll)
        {
            all = context.GetLookup().Find(MultiByteToWide(m_chord.strName));
            if (!all.strError.empty())
                return CCommandResult::Failure(WideToUtf8(all.strError));
            chords = all.voicings;
            bComposed = all.IsComposed();
            if (bComposed && context.IsBookGenerated())
                return CCommandResult::Failure(context.NotComposedHere(m_chord.strName));
        }
        else if (const CChord* pChord = context.FindChord(m_chord, &strError))
        {
            chords.push_back(pChord);
            bComposed = context.IsComposed(pChord);
        }
        else
            return CCommandResult::Failure(strError);

        // Once an instrument is chosen the entries say which, and give the real frets.
        const theory::SInstrument* pInstrument =
            context.m_instrumentOptions.IsGiven() ? context.GetInstrument(&strError) : nullptr;
        if (m_bJson)
        {
            nlohmann::json entries = nlohmann::json::array();
            for (const CChord* pChord : chords)
            {
                entries.push_back(pInstrument ? InstrumentChordToJson(*pChord, *pInstrument) : ChordToJson(*pChord));
                if (bComposed)
                    entries.back()["composed"] = true;
            }
            context.Out() << (m_bAll ? entries : entries.front()).dump(2) << '\n';
            return {};
        }
        const bool bUnicode = context.IsUtf8Terminal();
        const SDiagramOptions options = InstrumentDiagramOptions(m_diagram, context);
        for (std::size_t i = 0; i < chords.size(); ++i)
        {
            if (i > 0)
                context.Out() << '\n';
            context.Out() << WideToUtf8(TextDiagram(*chords[i], bUnicode, options));
            if (bComposed)
                context.Out() << kComposedNote << '\n';
        }
        return {};
    }

private:
    CChordArguments m_chord;
    bool m_bAll = false;
    bool m_bJson = false;
    SDiagramOptions m_diagram;
};

const CCommandRegistration registration(20, [] { return std::make_unique<CShowCommand>(); });

} // namespace
