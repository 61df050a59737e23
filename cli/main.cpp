// SPDX-License-Identifier: MIT
// velantro-chord: look a chord up, draw it, hear it, from the command line.
#include "command.h"

#include <iostream>

namespace
{

constexpr char kProgram[] = "velantro-chord";

int Fail(const std::string& strError, int nStatus)
{
    std::cout.flush();
    std::cerr << kProgram << ": " << strError << '\n';
    return nStatus;
}

} // namespace

int main(int argc, char** argv)
{
    CCommandContext context;
    CLI::App app("Look a chord of the Velantro chord book up, draw it, hear it.", kProgram);
    app.require_subcommand(1);
    app.fallthrough();
    app.add_option("--library", context.m_strLibraryPath,
                   "The chord book to read (default: velantro.txt beside the program)");

    std::vector<std::unique_ptr<CCommand>> commands = MakeRegisteredCommands();
    std::vector<std::pair<CLI::App*, CCommand*>> subcommands;
    for (const std::unique_ptr<CCommand>& pCommand : commands)
        subcommands.emplace_back(pCommand->AddTo(app), pCommand.get());

    try
    {
        app.parse(argc, argv);
    }
    catch (const CLI::CallForHelp& e)
    {
        return app.exit(e);
    }
    catch (const CLI::CallForAllHelp& e)
    {
        return app.exit(e);
    }
    catch (const CLI::RequiredError& e)
    {
        // Without a command CLI11 would only say that one is missing.
        if (app.get_subcommands().empty())
        {
            const std::vector<std::string> rest = app.remaining();
            if (!rest.empty())
                return Fail("unknown command \"" + rest.front() + "\"; see --help", 2);
            std::string strNames;
            for (const CLI::App* pCommand : app.get_subcommands({}))
                strNames += (strNames.empty() ? "" : ", ") + pCommand->get_name();
            return Fail("no command given (" + strNames + "); see --help", 2);
        }
        // A command of commands given alone: name its commands.
        for (const CLI::App* pCommand : app.get_subcommands())
            if (pCommand->get_subcommands().empty() && pCommand->get_require_subcommand_min() > 0)
            {
                std::string strNames;
                for (const CLI::App* pInner : pCommand->get_subcommands({}))
                    strNames += (strNames.empty() ? "" : ", ") + pInner->get_name();
                return Fail(pCommand->get_name() + ": no command given (" + strNames + "); see " +
                                pCommand->get_name() + " --help",
                            2);
            }
        return Fail(e.what(), 2);
    }
    catch (const CLI::ParseError& e)
    {
        return Fail(e.what(), 2);
    }

    for (const auto& [pSubcommand, pCommand] : subcommands)
        if (pSubcommand->parsed())
        {
            const CCommandResult result = pCommand->Run(context);
            if (result.nStatus != 0)
                return Fail(result.strError, result.nStatus);
            std::cout.flush();
            return std::cout ? 0 : Fail("cannot write to standard output", 1);
        }
    return Fail("no command given; see --help", 2);
}
