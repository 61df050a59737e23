// SPDX-License-Identifier: MIT
// velantro-chord name FRETS... [--position P]: every name a fingering's notes support.
#include "command.h"

#include "chord_json.h"
#include "chord_namer.h"
#include "fingering.h"
#include "core/text_converter.h"
#include "hand_model.h"
#include "instrument.h"
#include "note_names.h"

#include <climits>
#include <iostream>

namespace
{

// A shape and its names on one line, for many shapes at once.
std::string NamesLine(const std::string& strShape, const std::vector<SChordName>& names)
{
    std::string strLine = strShape;
    for (const SChordName& name : names)
        strLine += ' ' + WideToUtf8(name.m_strName);
    return strLine;
}

class CNameCommand final : public CCommand
{
public:
    CLI::App* AddTo(CLI::App& app) override
    {
        CLI::App* pCommand = app.add_subcommand(
            "name", "Name a fingering: every name its notes support, best first, one per line");
        pCommand->add_option("FRETS", m_frets,
                             "Six frets from the low E string: x32010, x,3,2,0,1,0 or -1,3,2,0,1,0 "
                             "(frets of 10 and above need commas; x or -1 mutes a string). Several shapes, "
                             "or - to read them from standard input one a line, give one line per shape: "
                             "its frets and its names")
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
        std::vector<std::string> shapes;
        if (CCommandResult result = ReadArguments(m_frets, std::cin, "shapes", shapes); result.nStatus != 0)
            return result;
        if (context.m_instrumentOptions.IsGiven())
            return NameOnInstrument(context, namer, shapes);
        if (m_frets.size() == 1 && m_frets.front() != kStandardStream)
            return NameOne(context, namer, shapes.front());

        nlohmann::json all = nlohmann::json::array();
        for (const std::string& strShape : shapes)
        {
            SFingering fingering;
            std::wstring strError;
            if (!ParseFingering(MultiByteToWide(strShape), m_nPosition, fingering, strError))
                return CCommandResult::Failure(strShape + ": " + WideToUtf8(strError), 2);
            const std::vector<SChordName> names = namer.Name(fingering);
            if (m_bJson)
            {
                all.push_back(NamesToJson(namer, fingering, names));
                continue;
            }
            context.Out() << NamesLine(strShape, names) << '\n';
        }
        if (m_bJson)
            context.Out() << all.dump(2) << '\n';
        return {};
    }

private:
    // Shapes of the chosen instrument, as many frets as it has strings counted from the
    // nut: one shape's names one a line, or each shape and its names on a line.
    CCommandResult NameOnInstrument(CCommandContext& context, const CChordNamer& namer,
                                    const std::vector<std::string>& shapes) const
    {
        std::string strError;
        const theory::SInstrument* pInstrument = context.GetInstrument(&strError);
        if (!pInstrument)
            return CCommandResult::Failure(strError);
        if (m_nPosition != 0)
            return CCommandResult::Failure("--position reads the guitar book's rows; give the instrument's real frets", 2);
        nlohmann::json all = nlohmann::json::array();
        for (const std::string& strShape : shapes)
        {
            std::vector<int> frets;
            if (!ParseInstrumentFrets(strShape, *pInstrument, frets, strError))
                return CCommandResult::Failure(strShape + ": " + strError, 2);
            std::vector<SSoundedNote> sounded;
            for (int nSlot = pInstrument->StringCount() - 1; nSlot >= 0; --nSlot)
                if (frets[static_cast<std::size_t>(nSlot)] >= 0)
                    sounded.push_back({nSlot, frets[static_cast<std::size_t>(nSlot)],
                                       pInstrument->OpenPitchOfSlot(nSlot) + frets[static_cast<std::size_t>(nSlot)] -
                                           theory::kNoteTableFirstPitch});
            const std::vector<SChordName> names = namer.Name(sounded, HandModelOf(*pInstrument).m_bRootInBass);
            if (m_bJson)
            {
                nlohmann::json namesJson = nlohmann::json::array();
                for (const SChordName& name : names)
                    namesJson.push_back(WideToUtf8(name.m_strName));
                all.push_back({{"frets", strShape}, {"names", namesJson}});
                continue;
            }
            if (shapes.size() == 1)
            {
                for (const SChordName& name : names)
                    context.Out() << WideToUtf8(name.m_strName) << '\n';
                if (names.empty())
                    return CCommandResult::Failure("no chord name for " + strShape + " on the " +
                                                   WideToUtf8(pInstrument->m_strName));
                continue;
            }
            context.Out() << NamesLine(strShape, names) << '\n';
        }
        if (m_bJson)
            context.Out() << (shapes.size() == 1 ? all.front() : all).dump(2) << '\n';
        return {};
    }

    // One shape: its names one a line, and a failure when it has none.
    CCommandResult NameOne(CCommandContext& context, const CChordNamer& namer, const std::string& strFrets) const
    {
        SFingering fingering;
        std::wstring strError;
        if (!ParseFingering(MultiByteToWide(strFrets), m_nPosition, fingering, strError))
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
    std::vector<std::string> m_frets;
    std::int32_t m_nPosition = 0;
    bool m_bJson = false;
};

const CCommandRegistration registration(60, [] { return std::make_unique<CNameCommand>(); });

} // namespace
