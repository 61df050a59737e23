// SPDX-License-Identifier: MIT
// velantro-chord show NAME [--all] [--json]: the diagram in the terminal, or the entry as
// JSON.
#include "command.h"

#include "chord.h"
#include "chord_json.h"
#include "chord_lookup.h"
#include "core/text_converter.h"
#include "text_diagram.h"

namespace
{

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
                           "Print the chord entry as JSON: name, root, label, position, frets and the notes "
                           "sounded (with --all, an array of entries)");
        return pCommand;
    }

    CCommandResult Run(CCommandContext& context) override
    {
        std::string strError;
        if (!context.GetLibrary(&strError))
            return CCommandResult::Failure(strError);
        std::vector<const CChord*> chords;
        if (m_bAll)
        {
            CChordLookup::CResult result = context.GetLookup().Find(MultiByteToWide(m_chord.strName));
            if (!result.strError.empty())
                return CCommandResult::Failure(WideToUtf8(result.strError));
            chords = result.voicings;
        }
        else if (const CChord* pChord = context.FindChord(m_chord, &strError))
            chords.push_back(pChord);
        else
            return CCommandResult::Failure(strError);

        if (m_bJson)
        {
            nlohmann::json entries = nlohmann::json::array();
            for (const CChord* pChord : chords)
                entries.push_back(ChordToJson(*pChord));
            context.Out() << (m_bAll ? entries : entries.front()).dump(2) << '\n';
            return {};
        }
        const bool bUnicode = context.IsUtf8Terminal();
        for (std::size_t i = 0; i < chords.size(); ++i)
        {
            if (i > 0)
                context.Out() << '\n';
            context.Out() << WideToUtf8(TextDiagram(*chords[i], bUnicode));
        }
        return {};
    }

private:
    CChordArguments m_chord;
    bool m_bAll = false;
    bool m_bJson = false;
};

const CCommandRegistration registration(20, [] { return std::make_unique<CShowCommand>(); });

} // namespace
