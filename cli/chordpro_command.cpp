// SPDX-License-Identifier: MIT
// velantro-chord chordpro export|import: the book's voicings to and from ChordPro's
// {define} directives, the songbook tools' chord format.
#include "command.h"

#include "core/atomic_file.h"
#include "chord.h"
#include "chord_lookup.h"
#include "chordpro_export.h"
#include "chordpro_import.h"
#include "core/text_converter.h"

#include <iostream>
#include <map>

namespace
{

// Text to the file given atomically, or to standard output without one.
CCommandResult WriteOutput(CCommandContext& context, const std::string& strPath, const std::string& strText)
{
    if (strPath.empty())
    {
        context.Out() << strText;
        return {};
    }
    std::wstring strError;
    if (!WriteFileAtomically(MultiByteToWide(strPath), strText, strError))
        return CCommandResult::Failure(WideToUtf8(strError));
    return {};
}

class CChordProCommand final : public CCommand
{
public:
    CLI::App* AddTo(CLI::App& app) override
    {
        CLI::App* pCommand = app.add_subcommand("chordpro", "Trade voicings with songbook tools in ChordPro's {define} form");
        pCommand->require_subcommand(1);

        m_pExport = pCommand->add_subcommand(
            "export", "Write one {define: NAME base-fret N frets ...} line per voicing of the names given, or of the "
                      "whole book with --all");
        m_pExport->add_option("NAME", m_names, "Chord names, e.g. C, \"C (3fr)\", Dbm7 (all voicings of a name "
                                               "without its base-fret label)");
        CLI::Option* pAll = m_pExport->add_flag("--all", m_bAll, "Export the whole book");
        m_pExport->get_option("NAME")->excludes(pAll);
        m_pExport
            ->add_option("--voicings", m_strVoicings,
                         "first: each name's first voicing under its plain name, since ChordPro keeps only the last "
                         "definition of a name (the default); all: every voicing, a base-fret label in the name, "
                         "e.g. C(3fr)")
            ->check(CLI::IsMember({"first", "all"}));
        m_pExport->add_option("-o,--output", m_strExportPath, "The ChordPro file to write (default: standard output)");

        m_pImport = pCommand->add_subcommand(
            "import", "Read the {define} and {chord} directives of a ChordPro file as chord book lines; a directive "
                      "that cannot be read or held is reported with its line and refused (exit status 1)");
        m_pImport->add_option("FILE", m_strImportFile, "The ChordPro file to read")->required();
        m_pImport->add_option("-o,--output", m_strImportPath,
                              "The chord book to write, e.g. velantro.txt, whole or not at all (default: standard "
                              "output)");
        return pCommand;
    }

    CCommandResult Run(CCommandContext& context) override
    {
        return m_pExport->parsed() ? Export(context) : Import(context);
    }

private:
    CCommandResult Export(CCommandContext& context)
    {
        if (m_names.empty() && !m_bAll)
            return CCommandResult::Failure("chordpro export: give chord names, or --all for the whole book", 2);
        std::string strError;
        const CChordLibrary* pLibrary = context.GetLibrary(&strError);
        if (!pLibrary)
            return CCommandResult::Failure(strError);
        // Names as guitarists type them, to the book's own names.
        std::vector<std::wstring> bookNames;
        for (const std::string& strName : m_names)
        {
            const CChordLookup::CResult result = context.GetLookup().Find(MultiByteToWide(strName));
            if (!result.strError.empty())
                return CCommandResult::Failure(WideToUtf8(result.strError));
            for (const CChord* pChord : result.voicings)
                bookNames.push_back(pChord->GetName());
        }
        const EChordProVoicings voicings = m_strVoicings == "all" ? EChordProVoicings::All : EChordProVoicings::First;
        std::vector<SChordProChord> chords;
        std::wstring strWhy;
        if (!ExportChordPro(*pLibrary, bookNames, voicings, chords, strWhy))
            return CCommandResult::Failure(WideToUtf8(strWhy));
        return WriteOutput(context, m_strExportPath, ChordProText(chords));
    }

    CCommandResult Import(CCommandContext& context)
    {
        CChordProImport import;
        std::wstring strError;
        if (!import.ReadFile(m_strImportFile, strError))
            return CCommandResult::Failure(WideToUtf8(strError));
        for (const std::wstring& strMessage : import.GetErrors())
            std::cerr << WideToUtf8(strMessage) << '\n';
        if (CCommandResult result = WriteOutput(context, m_strImportPath, import.GetBookText()); result.nStatus != 0)
            return result;
        const std::string strSummary = m_strImportFile + ": " + WideToUtf8(import.GetSummary());
        if (import.GetRefusedCount() > 0)
            return CCommandResult::Failure(strSummary);
        context.Out().flush();
        std::cerr << "velantro-chord: " << strSummary << '\n';
        return {};
    }

    CLI::App* m_pExport = nullptr;
    CLI::App* m_pImport = nullptr;
    std::vector<std::string> m_names;
    bool m_bAll = false;
    std::string m_strVoicings = "first";
    std::string m_strExportPath;
    std::string m_strImportFile;
    std::string m_strImportPath;
};

const CCommandRegistration registration(70, [] { return std::make_unique<CChordProCommand>(); });

} // namespace
