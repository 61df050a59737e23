// SPDX-License-Identifier: MIT
// velantro-chord name FRETS [--position P]: every name a fingering's notes support.
#include "command.h"

#include "chord_json.h"
#include "chord_namer.h"
#include "fingering.h"
#include "core/text_converter.h"

#include <climits>

namespace
{

class CNameCommand final : public CCommand
{
public:
    CLI::App* AddTo(CLI::App& app) override
    {
        CLI::App* pCommand = app.add_subcommand(
            "name", "Name a fingering: every name its notes support, best first, one per line");
        pCommand->add_option("FRETS", m_strFrets,
                             "Six frets from the low E string: x32010, x,3,2,0,1,0 or -1,3,2,0,1,0 "
                             "(frets of 10 and above need commas; x or -1 mutes a string)")
            ->required();
        AddNumberOption(pCommand, "--position", m_nPosition, INT_MIN, INT_MAX,
                        "Read the frets as the chord book does at this position (0 at the nut)");
        pCommand->add_flag("--json", m_bJson, "Print the fingering, its notes and its names as JSON");
        return pCommand;
    }

    CCommandResult Run(CCommandContext& context) override
    {
        const CChordNamer namer;
        if (!namer.IsReady())
            return CCommandResult::Failure("cannot read the chord types: " + WideToUtf8(namer.ErrorStr()));
        SFingering fingering;
        std::wstring strError;
        if (!ParseFingering(MultiByteToWide(m_strFrets), m_nPosition, fingering, strError))
            return CCommandResult::Failure(WideToUtf8(strError), 2);

        const std::vector<SChordName> names = namer.Name(fingering);
        if (m_bJson)
            context.Out() << NamesToJson(namer, fingering, names).dump(2) << '\n';
        else
            for (const SChordName& name : names)
                context.Out() << WideToUtf8(name.m_strName) << '\n';
        if (names.empty())
        {
            const std::string strAt = m_nPosition == 0 ? "" : " at position " + std::to_string(m_nPosition);
            return CCommandResult::Failure("no chord name for " + WideToUtf8(FormatFingering(fingering)) + strAt);
        }
        return {};
    }

private:
    std::string m_strFrets;
    std::int32_t m_nPosition = 0;
    bool m_bJson = false;
};

const CCommandRegistration registration(60, [] { return std::make_unique<CNameCommand>(); });

} // namespace
