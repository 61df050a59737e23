// SPDX-License-Identifier: MIT
#pragma once

#include <CLI/CLI.hpp>

#include <filesystem>
#include <functional>
#include <iosfwd>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class CChord;
class CChordLibrary;
namespace theory
{
struct SInstrument;
}
class CChordLookup;
class CMemoryFile;
struct CChordArguments;

// A file argument that means standard input, or standard output for an output.
inline constexpr char kStandardStream[] = "-";

// What a command's run ends with: exit status 0, or a status and one line of error.
struct CCommandResult
{
    int nStatus = 0;
    std::string strError;

    static CCommandResult Failure(std::string strText, int nStatus = 1) { return CCommandResult{nStatus, std::move(strText)}; }
};

// --instrument, --tuning, --capo and --left-handed, which every command takes: the
// instrument the book is of and how its diagrams are drawn.
struct CInstrumentOptions
{
    std::string strInstrument; // empty for the guitar
    std::string strTuning;     // a preset's name or the open strings' notes; empty for the usual one
    int nCapo = 0;
    bool bLeftHanded = false;

    void AddTo(CLI::App& app);
    // Whether any of them was given: without them every command does as it always did.
    bool IsGiven() const;

private:
    std::vector<const CLI::Option*> m_options;
};

// What every command shares: the chord book, read once on first use, and the terminal.
class CCommandContext
{
public:
    CCommandContext();
    ~CCommandContext();
    CCommandContext(const CCommandContext&) = delete;
    CCommandContext& operator=(const CCommandContext&) = delete;

    // --library: the chord book to read, as the system's bytes; empty for velantro.txt
    // beside the executable, "-" for standard input.
    std::string m_strLibraryPath;
    CInstrumentOptions m_instrumentOptions;

    // The instrument as the options give it, the capo on (the standard guitar without
    // them), or null with *pError set for an instrument or tuning there is none of.
    const theory::SInstrument* GetInstrument(std::string* pError);

    // The book, or null with *pError set when it cannot be read. Lines it refused, or a
    // book without chords, are told in one line on standard error.
    const CChordLibrary* GetLibrary(std::string* pError);
    // Name matching over the book; GetLibrary must have succeeded.
    const CChordLookup& GetLookup() const { return *m_pLookup; }
    // The chord for a typed name and voicing (1 for the first), or for --frets a shape
    // of the context's own (the book is not read); null with *pError set. A slash chord
    // the book lacks is composed (see CChordLookup).
    const CChord* FindChord(const CChordArguments& chord, std::string* pError);
    // FindChord for each name at one voicing, in order; the first that fails fails all.
    CCommandResult FindChords(const std::vector<std::string>& names, int nVoicing,
                              std::vector<const CChord*>& chords);
    // Whether FindChord's chord was composed, not the book's.
    bool IsComposed(const CChord* pChord) const;
    // Whether the book was made for an instrument other than the shipped one's.
    bool IsBookGenerated() const { return m_pGeneratedBook != nullptr; }
    // Why a slash chord is not composed for that book: it is composed on the guitar in
    // standard tuning alone.
    std::string NotComposedHere(const std::string& strName) const;

    // Whether the terminal takes UTF-8, so that box-drawing characters show.
    bool IsUtf8Terminal() const;
    std::ostream& Out() { return std::cout; }

    // A file the command reads, which no output of the run may replace.
    void NoteInput(const std::filesystem::path& path) { m_inputs.push_back(path); }
    // The bytes to the output strPath: "-" is standard output, any other path is
    // written as WriteFileAtomically writes it. Refused when it is a file read.
    CCommandResult WriteOutput(const std::string& strPath, std::string_view strBytes);
    // Several files at once, as WriteFilesAtomically writes them: none is replaced until
    // all are whole on the disk. Refused, with nothing written, when one is a file read.
    CCommandResult WriteOutputs(const std::vector<std::pair<std::string, std::string_view>>& outputs);

private:
    // Refuses an output that is a file read.
    CCommandResult RefuseInput(const std::string& strPath) const;

    std::unique_ptr<CChordLibrary> m_pLibrary;
    std::unique_ptr<CChordLookup> m_pLookup;
    std::unique_ptr<CChord> m_pShape; // the chord that --frets gave
    // The slash chords FindChord composed, kept for the run: a command may find many.
    std::vector<std::shared_ptr<const CChord>> m_composed;
    std::unique_ptr<theory::SInstrument> m_pInstrument;
    // The book generated for the instrument, where the loader reads it by a path.
    std::unique_ptr<CMemoryFile> m_pGeneratedBook;
    std::vector<std::filesystem::path> m_inputs;
    // --library -: standard input kept where the loader can open it by a path.
    std::unique_ptr<CMemoryFile> m_pStandardInput;
};

// One command of the program. A command lives in a source file of its own and registers
// itself there with a CCommandRegistration, so that a new command is a new file.
class CCommand
{
public:
    virtual ~CCommand() = default;
    // Adds the command's subcommand, with its options bound to the command's members.
    virtual CLI::App* AddTo(CLI::App& app) = 0;
    // Runs the command once its subcommand has been parsed.
    virtual CCommandResult Run(CCommandContext& context) = 0;
};

// Registers a command at start-up; nOrder places it in --help (smaller first).
class CCommandRegistration
{
public:
    CCommandRegistration(int nOrder, std::function<std::unique_ptr<CCommand>()> make);
};

// One of each registered command, in their order.
std::vector<std::unique_ptr<CCommand>> MakeRegisteredCommands();

// Options whose bad values get messages a person reads, and exit status 2:
// "--voicing must be 1 or more, not \"0\"". nMax of INT_MAX means no upper bound, and
// INT_MIN to INT_MAX any whole number, which the command checks itself.
CLI::Option* AddNumberOption(CLI::App* pCommand, const std::string& strName, int& nValue, int nMin, int nMax,
                             const std::string& strHelp, const std::string& strUnit = std::string());
CLI::Option* AddChoiceOption(CLI::App* pCommand, const std::string& strName, std::string& strValue,
                             const std::vector<std::string>& choices, const std::string& strHelp);
// The same for a word that is not kept as it is: onChoice gets it once it is one of choices.
CLI::Option* AddChoiceOption(CLI::App* pCommand, const std::string& strName,
                             std::function<void(const std::string&)> onChoice, const std::vector<std::string>& choices,
                             const std::string& strHelp);

// The values of the command line, where "-" stands for the lines of input (empty lines
// skipped, a line's carriage return dropped). A usage failure naming strWhat ("chord
// names") when input gives none.
CCommandResult ReadArguments(const std::vector<std::string>& args, std::istream& input, const std::string& strWhat,
                             std::vector<std::string>& values);

// The format an output is written in: the extension of its file name, which must be one
// of formats, or for "-", a device or a pipe, strFormat (from --format) or else the first
// of formats. A usage failure (status 2) for any other name.
CCommandResult ChooseOutputFormat(const std::string& strPath, const std::string& strFormat,
                                  const std::vector<std::string>& formats, std::string& strChosen);

// The frets of a shape on the instrument, one per string from the lowest, counted from
// the nut as the JSON gives them: compact ("0003", "x32010") or with commas
// ("-1,3,2,0,1,0", needed for frets of 10 and above). With a capo at k, a sounding string
// lies at fret k or above; the frets come back by slot, counted from the capo. False
// with strError saying why.
bool ParseInstrumentFrets(const std::string& strFrets, const theory::SInstrument& instrument,
                          std::vector<int>& frets, std::string& strError);

// The options every command on one chord takes: NAME and --voicing; and for the
// commands that sound a chord, --frets SHAPE in place of NAME.
struct CChordArguments
{
    std::string strName;
    int nVoicing = 1;
    std::string strFrets;

    void AddTo(CLI::App* pCommand);
    void AddWithFretsTo(CLI::App* pCommand);

private:
    // NAME, not yet required, and --voicing.
    CLI::Option* AddNameTo(CLI::App* pCommand);
};

// --gap of the commands that strum: milliseconds from one string to the next.
void AddStrumGapOption(CLI::App* pCommand, int& nGapMs);
// --voice of the commands that strum; strVoice keeps the pocket voice unless another is given.
void AddVoiceOption(CLI::App* pCommand, std::string& strVoice);

// --highlight: strings by number from 1, the highest-lying, or all or none, as given into
// strStrings; HighlightMask reads them once the instrument is known.
void AddHighlightOption(CLI::App* pCommand, std::string& strStrings);
// The strings given to --highlight as a mask (1 << slot) of the instrument's strings, or
// the usage failure of a bad value where it names a string the instrument has not.
CCommandResult HighlightMask(const std::string& strStrings, const theory::SInstrument& instrument, unsigned& nMask);
