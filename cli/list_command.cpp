// SPDX-License-Identifier: MIT
// velantro-chord list [ROOT]: the roots, or the chord names of one root, in file order.
#include "command.h"

#include "chord_library.h"
#include "chord_lookup.h"
#include "core/text_converter.h"

namespace
{

class CListCommand final : public CCommand
{
public:
    CLI::App* AddTo(CLI::App& app) override
    {
        CLI::App* pCommand = app.add_subcommand("list", "List the roots, or the chords of one root, in file order");
        pCommand->add_option("ROOT", m_strRoot, "Root whose chords to list, e.g. C, F# or Gb");
        return pCommand;
    }

    CCommandResult Run(CCommandContext& context) override
    {
        std::string strError;
        const CChordLibrary* pLibrary = context.GetLibrary(&strError);
        if (!pLibrary)
            return CCommandResult::Failure(strError);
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
        for (int i = 0; i < pLibrary->GetChordCount(strRoot); ++i)
            context.Out() << WideToUtf8(pLibrary->GetChordName(strRoot, i)) << '\n';
        return {};
    }

private:
    std::string m_strRoot;
};

const CCommandRegistration registration(10, [] { return std::make_unique<CListCommand>(); });

} // namespace
