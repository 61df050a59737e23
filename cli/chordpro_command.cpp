// SPDX-License-Identifier: MIT
// velantro-chord chordpro export|import: the book's voicings to and from ChordPro's
// {define} directives, the songbook tools' chord format.
#include "command.h"

#include "chord.h"
#include "chord_lookup.h"
#include "chordpro_export.h"
#include "chordpro_import.h"
#include "core/file.h"
#include "core/text_converter.h"
#include "instrument.h"

#include <iostream>

namespace
{

// What export writes: ChordPro under any of its usual names.
const std::vector<std::string> kChordProExtensions = {"cho", "chopro", "chordpro", "crd", "pro", "txt"};
// What import writes: a chord book, like velantro.txt.
const std::vector<std::string> kBookExtensions = {"txt"};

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
        AddChoiceOption(m_pExport, "--voicings", m_strVoicings, {"first", "all"},
                        "first: each name's first voicing under its plain name, since ChordPro keeps only the last "
                        "definition of a name (the default); all: every voicing, a base-fret label in the name, "
                        "e.g. C(3fr)");
        m_pExport->add_flag("--fingers", m_bFingers,
                            "Give each definition the fingers a hand holds it with: fingers 1 3 4 2 1 1 (0 on open "
                            "and muted strings)");
        m_pExport->add_option("-o,--output", m_strExportPath,
                              "The ChordPro file to write, FILE.cho (or .chopro, .chordpro, .crd, .pro, .txt), or - "
                              "for standard output (the default)");

        m_pImport = pCommand->add_subcommand(
            "import", "Read the {define} and {chord} directives of a ChordPro file (UTF-8 or UTF-16) as chord book "
                      "lines, the book written so that the window keeps every one; a directive that cannot be read or "
                      "held is reported with its line and refused (exit status 1), and one for another instrument "
                      "is reported and passed over");
        m_pImport->add_option("FILE", m_strImportFile, "The ChordPro file to read, or - for standard input")->required();
        m_pImport->add_option("-o,--output", m_strImportPath,
                              "The chord book to write, FILE.txt such as velantro.txt, whole or not at all, or - for "
                              "standard output (the default)");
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
        std::string strFormat;
        if (CCommandResult result = ChooseOutputFormat(m_strExportPath, "", kChordProExtensions, strFormat);
            result.nStatus != 0)
            return result;
        std::string strError;
        const CChordLibrary* pLibrary = context.GetLibrary(&strError);
        if (!pLibrary)
            return CCommandResult::Failure(strError);
        // The book is the instrument's, and its definitions say so.
        const theory::SInstrument* pInstrument = context.GetInstrument(&strError);
        if (!pInstrument)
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
        if (!ExportChordPro(*pLibrary, bookNames, voicings, chords, strWhy, m_bFingers, *pInstrument))
            return CCommandResult::Failure(WideToUtf8(strWhy));
        return context.WriteOutput(m_strExportPath, ChordProText(chords, *pInstrument));
    }

    CCommandResult Import(CCommandContext& context)
    {
        std::string strFormat;
        if (CCommandResult result = ChooseOutputFormat(m_strImportPath, "", kBookExtensions, strFormat);
            result.nStatus != 0)
            return result;
        CChordProImport import;
        std::wstring strError;
        if (m_strImportFile == kStandardStream)
        {
            if (!import.ReadStandardStream(DisplayInput(), strError))
                return CCommandResult::Failure(WideToUtf8(strError));
        }
        else if (!import.ReadFile(m_strImportFile, strError))
            return CCommandResult::Failure(WideToUtf8(strError));
        else
            context.NoteInput(m_strImportFile);
        for (const std::vector<std::wstring>* pMessages : {&import.GetNotices(), &import.GetErrors()})
            for (const std::wstring& strMessage : *pMessages)
                std::cerr << WideToUtf8(strMessage) << '\n';
        if (CCommandResult result = context.WriteOutput(m_strImportPath, import.GetBookText()); result.nStatus != 0)
            return result;
        // Quiet when every directive was taken; the count closes a report of refusals.
        if (import.GetRefusedCount() > 0)
            return CCommandResult::Failure(WideToUtf8(DisplayInput()) + ": " +
                                           WideToUtf8(import.GetSummary()));
        return {};
    }

    std::wstring DisplayInput() const
    {
        return m_strImportFile == kStandardStream ? L"standard input" : DisplayPath(m_strImportFile);
    }

    CLI::App* m_pExport = nullptr;
    CLI::App* m_pImport = nullptr;
    std::vector<std::string> m_names;
    bool m_bAll = false;
    bool m_bFingers = false;
    std::string m_strVoicings = "first";
    std::string m_strExportPath = kStandardStream;
    std::string m_strImportFile;
    std::string m_strImportPath = kStandardStream;
};

const CCommandRegistration registration(70, [] { return std::make_unique<CChordProCommand>(); });

} // namespace
