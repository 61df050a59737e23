// SPDX-License-Identifier: MIT
// velantro-chord: look a chord up, draw it, hear it, from the command line. Exit status
// 0 on success, 1 when a command fails, 2 for a command line it cannot take.
#include "command.h"

#include "core/text_converter.h"
#include "edit_distance.h"
#include "velantro_version.h"

#include <iostream>

namespace
{

constexpr char kProgram[] = "velantro-chord";
constexpr int kUsage = 2;

int Fail(const std::string& strError, int nStatus)
{
    std::cout.flush();
    std::cerr << kProgram << ": " << strError << '\n';
    return nStatus;
}

// The candidate a typed word is a slip for: at most two edits away, and fewer than half
// of its characters. Empty when none is that near.
std::string Closest(const std::string& strTyped, const std::vector<std::string>& candidates)
{
    std::string strBest;
    std::size_t nBest = 3;
    const std::wstring strWide = MultiByteToWide(strTyped);
    for (const std::string& strCandidate : candidates)
    {
        const std::size_t nDistance = EditDistance(strWide, MultiByteToWide(strCandidate));
        if (nDistance < nBest && 2 * nDistance < strWide.size())
        {
            nBest = nDistance;
            strBest = strCandidate;
        }
    }
    return strBest;
}

std::string DidYouMean(const std::string& strTyped, const std::vector<std::string>& candidates)
{
    const std::string strClosest = Closest(strTyped, candidates);
    return strClosest.empty() ? std::string() : " (did you mean \"" + strClosest + "\"?)";
}

std::vector<std::string> CommandNames(const CLI::App& app)
{
    std::vector<std::string> names;
    for (const CLI::App* pCommand : app.get_subcommands({}))
        names.push_back(pCommand->get_name());
    return names;
}

std::string Join(const std::vector<std::string>& names)
{
    std::string strNames;
    for (const std::string& strName : names)
        strNames += (strNames.empty() ? "" : ", ") + strName;
    return strNames;
}

// The innermost command given on the line: the top one when none was.
const CLI::App* Innermost(const CLI::App& app)
{
    const CLI::App* pInner = &app;
    while (!pInner->get_subcommands().empty())
        pInner = pInner->get_subcommands().front();
    return pInner;
}

// "show: " before a message about a command's line, nothing at the top.
std::string Where(const CLI::App& app, const CLI::App* pInner)
{
    return pInner == &app ? std::string() : pInner->get_name() + ": ";
}

// "; see show --help" after it.
std::string SeeHelp(const CLI::App& app, const CLI::App* pInner)
{
    return "; see " + (pInner == &app ? std::string() : pInner->get_name() + " ") + "--help";
}

// Whether the command takes commands of its own and none was given.
bool LacksCommand(const CLI::App* pCommand)
{
    return !pCommand->get_subcommands({}).empty() && pCommand->get_subcommands().empty();
}

// The long option names a command takes, its parents' included (options fall through).
std::vector<std::string> OptionNames(const CLI::App* pCommand)
{
    std::vector<std::string> names;
    for (; pCommand; pCommand = pCommand->get_parent())
        for (const CLI::Option* pOption : pCommand->get_options())
            for (const std::string& strName : pOption->get_lnames())
                names.push_back("--" + strName);
    return names;
}

// Arguments left over: an unknown option or command, with the nearest one.
int FailExtras(const CLI::App& app)
{
    const CLI::App* pInner = Innermost(app);
    std::vector<std::string> rest = app.remaining();
    for (const CLI::App* pCommand = pInner; rest.empty() && pCommand; pCommand = pCommand->get_parent())
        rest = pCommand->remaining();
    const std::string strFirst = rest.empty() ? std::string() : rest.front();
    if (strFirst.rfind("-", 0) == 0 && strFirst.size() > 1)
    {
        const std::string strOption = strFirst.substr(0, strFirst.find('='));
        return Fail(Where(app, pInner) + "unknown option \"" + strOption + "\"" +
                        DidYouMean(strOption, OptionNames(pInner)) + SeeHelp(app, pInner),
                    kUsage);
    }
    if (LacksCommand(pInner))
        return Fail(Where(app, pInner) + "unknown command \"" + strFirst + "\"" +
                        DidYouMean(strFirst, CommandNames(*pInner)) + SeeHelp(app, pInner),
                    kUsage);
    return Fail(Where(app, pInner) + "unexpected argument \"" + strFirst + "\"" + SeeHelp(app, pInner), kUsage);
}

// A command, or an argument or option that must be given, is missing.
int FailRequired(const CLI::App& app, const CLI::Error& error)
{
    const CLI::App* pInner = Innermost(app);
    if (LacksCommand(pInner))
    {
        if (!app.remaining().empty() || !pInner->remaining().empty())
            return FailExtras(app);
        return Fail(Where(app, pInner) + "no command given (" + Join(CommandNames(*pInner)) + ")" +
                        SeeHelp(app, pInner),
                    kUsage);
    }
    for (const CLI::Option* pOption : pInner->get_options())
        if (pOption->get_required() && pOption->count() == 0)
            return Fail(pInner->get_name() + " needs " + pOption->get_name() + SeeHelp(app, pInner), kUsage);
    return Fail(error.what(), kUsage);
}

} // namespace

int main(int argc, char** argv)
{
    CCommandContext context;
    CLI::App app("Look a chord of the Velantro chord book up, draw it, hear it.", kProgram);
    app.require_subcommand(1);
    app.fallthrough();
    app.set_version_flag("--version", std::string(kProgram) + " " + VELANTRO_VERSION, "Print the version and exit");
    app.add_option("--library", context.m_strLibraryPath,
                   "The chord book to read, or - for standard input (default: velantro.txt beside the program)");
    context.m_instrumentOptions.AddTo(app);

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
    catch (const CLI::CallForVersion& e)
    {
        return app.exit(e);
    }
    catch (const CLI::RequiredError& e)
    {
        return FailRequired(app, e);
    }
    catch (const CLI::ExtrasError&)
    {
        return FailExtras(app);
    }
    catch (const CLI::ParseError& e)
    {
        return Fail(e.what(), kUsage);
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
    return Fail("no command given; see --help", kUsage);
}
