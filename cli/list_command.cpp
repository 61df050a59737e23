// SPDX-License-Identifier: MIT
// velantro-chord list [ROOT] [--json]: the roots, or the chord names of one root, in file
// order; as JSON, the chord entries of the root or of the whole book.
#include "command.h"

#include "chord_json.h"
#include "chord_library.h"
#include "chord_lookup.h"
#include "core/text_converter.h"
#include "instrument_json.h"

namespace
{

class CListCommand final : public CCommand
{
public:
    CLI::App* AddTo(CLI::App& app) override
    {
        CLI::App* pCommand = app.add_subcommand("list", "List the roots, or the chords of one root, in file order");
        pCommand->add_option("ROOT", m_strRoot, "Root whose chords to list, e.g. C, F# or Gb");
        pCommand->add_flag("--json", m_bJson,
                           "Print the chords of ROOT, or of the whole book, as a JSON array of entries: name, root, "
                           "label, position, frets and the notes sounded");
        return pCommand;
    }

    CCommandResult Run(CCommandContext& context) override
    {
        std::string strError;
        const CChordLibrary* pLibrary = context.GetLibrary(&strError);
        if (!pLibrary)
            return CCommandResult::Failure(strError);
        // Once an instrument is chosen the entries say which, and give the real frets.
        const theory::SInstrument* pInstrument =
            context.m_instrumentOptions.IsGiven() ? context.GetInstrument(&strError) : nullptr;
        const auto toJson = [&](const std::wstring& strRoot) {
            if (!pInstrument)
                return LibraryToJson(*pLibrary, strRoot);
            return LibraryToJson(*pLibrary, strRoot,
                                 [&](const CChord& chord) { return InstrumentChordToJson(chord, *pInstrument); });
        };
        if (m_bJson && m_strRoot.empty())
        {
            context.Out() << toJson(std::wstring()).dump(2) << '\n';
            return {};
        }
        if (m_strRoot.empty())
        {
            for (int r = 0; r < pLibrary->GetRootCount(); ++r)
                context.Out() << WideToUtf8(pLibrary->GetRootName(r)) << '\n';
            return {};
        }
        const int nRoot = context.GetLookup().FindRoot(MultiByteToWide(m_strRoot));
        if (nRoot < 0)
            return CCommandResult::Failure("unknown root \"" + m_strRoot + "\"");
        const std::wstring strRoot = pLibrary->GetRootName(nRoot);
        if (m_bJson)
        {
            context.Out() << toJson(strRoot).dump(2) << '\n';
            return {};
        }
        for (int i = 0; i < pLibrary->GetChordCount(strRoot); ++i)
            context.Out() << WideToUtf8(pLibrary->GetChordName(strRoot, i)) << '\n';
        return {};
    }

private:
    std::string m_strRoot;
    bool m_bJson = false;
};

const CCommandRegistration registration(10, [] { return std::make_unique<CListCommand>(); });

} // namespace
