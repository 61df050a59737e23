// SPDX-License-Identifier: MIT
#include "command.h"

#include "audio/wave_out.h"
#include "chord.h"
#include "chord_book_line.h"
#include "chord_library.h"
#include "chord_lookup.h"
#include "core/atomic_file.h"
#include "core/file.h"
#include "core/memory_file.h"
#include "fingering.h"
#include "instrument.h"
#include "instrument_book.h"
#include "note_names.h"
#include "core/text_converter.h"
#include "strum_wave.h"
#include "voice_names.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <climits>
#include <clocale>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <langinfo.h>
#include <optional>

namespace
{

struct CRegistered
{
    int nOrder;
    std::function<std::unique_ptr<CCommand>()> make;
};

std::vector<CRegistered>& Registry()
{
    static std::vector<CRegistered> registry;
    return registry;
}

// A book that was read but not as it should be, in words; empty when all was well.
std::wstring DescribeLoadProblem(const CChordBookLoad& load)
{
    if (load.eResult == EChordBookLoad::NoChordLines)
        return L"no chord lines: " + load.strReason;
    if (load.nRefused == 0)
        return std::wstring();
    return std::to_wstring(load.nRefused) + (load.nRefused == 1 ? L" line refused" : L" lines refused") +
           L", the first at line " + std::to_wstring(load.nFirstRefusedLine) + L" (" + load.strRefusal +
           L"): " + load.strFirstRefused;
}

// "a, b or c".
std::string Alternatives(const std::vector<std::string>& choices, const std::string& strBefore)
{
    std::string strText;
    for (std::size_t i = 0; i < choices.size(); ++i)
        strText += (i == 0 ? "" : i + 1 == choices.size() ? " or " : ", ") + strBefore + choices[i];
    return strText;
}

// The lower-case extension of the path's file name, without its dot; empty for none.
std::string Extension(const std::string& strPath)
{
    std::string strExtension = std::filesystem::path(strPath).extension().native();
    if (!strExtension.empty())
        strExtension.erase(0, 1);
    std::transform(strExtension.begin(), strExtension.end(), strExtension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return strExtension;
}

} // namespace

CCommandRegistration::CCommandRegistration(int nOrder, std::function<std::unique_ptr<CCommand>()> make)
{
    Registry().push_back(CRegistered{nOrder, std::move(make)});
}

std::vector<std::unique_ptr<CCommand>> MakeRegisteredCommands()
{
    std::vector<CRegistered> registry = Registry();
    std::stable_sort(registry.begin(), registry.end(),
                     [](const CRegistered& a, const CRegistered& b) { return a.nOrder < b.nOrder; });
    std::vector<std::unique_ptr<CCommand>> commands;
    for (const CRegistered& entry : registry)
        commands.push_back(entry.make());
    return commands;
}

CCommandContext::CCommandContext() = default;

CCommandContext::~CCommandContext() = default;

void CInstrumentOptions::AddTo(CLI::App& app)
{
    m_options = {
        app.add_option("--instrument", strInstrument,
                       "The instrument the book is of (default: guitar); velantro-chord instruments lists them"),
        app.add_option("--tuning", strTuning,
                       "A tuning of the instrument by name (drop-d) or as its open strings from the lowest "
                       "(\"D2 A2 D3 G3 B3 E4\"; default: its usual one)"),
        AddNumberOption(&app, "--capo", nCapo, 0, theory::kMaxCapo,
                        "The fret a capo clamps: the names and the sound are what the shapes sound above it"),
        app.add_flag("--left-handed", bLeftHanded, "Draw the diagrams mirrored, the lowest string on the right"),
    };
}

bool CInstrumentOptions::IsGiven() const
{
    return std::any_of(m_options.begin(), m_options.end(), [](const CLI::Option* pOption) { return pOption->count() > 0; });
}

const theory::SInstrument* CCommandContext::GetInstrument(std::string* pError)
{
    if (m_pInstrument)
        return m_pInstrument.get();
    const CInstrumentOptions& options = m_instrumentOptions;
    std::wstring strError;
    const std::optional<theory::SInstrument> instrument =
        theory::FindInstrument(options.strInstrument.empty() ? L"guitar" : MultiByteToWide(options.strInstrument),
                               MultiByteToWide(options.strTuning), strError);
    if (!instrument)
    {
        *pError = WideToUtf8(strError) + "; see velantro-chord instruments";
        return nullptr;
    }
    m_pInstrument = std::make_unique<theory::SInstrument>(theory::WithCapo(*instrument, options.nCapo));
    return m_pInstrument.get();
}

const CChordLibrary* CCommandContext::GetLibrary(std::string* pError)
{
    if (m_pLibrary)
        return m_pLibrary.get();
    // The shipped book is the standard guitar's without a capo; any other is made for
    // the instrument as tuned.
    const theory::SInstrument* pInstrument = GetInstrument(pError);
    if (!pInstrument)
        return nullptr;
    const bool bGenerated = pInstrument->m_nCapo > 0 ||
                            pInstrument->m_openPitches != theory::StandardGuitar().m_openPitches;
    if (bGenerated && !m_strLibraryPath.empty())
    {
        *pError = "--library reads a book of the guitar in standard tuning; --instrument, --tuning and --capo make "
                  "their own";
        return nullptr;
    }
    if (bGenerated)
    {
        m_pGeneratedBook = std::make_unique<CMemoryFile>();
        if (!m_pGeneratedBook->Write(GenerateInstrumentBook(*pInstrument)))
        {
            *pError = "cannot keep the generated book: " + WideToUtf8(m_pGeneratedBook->GetError());
            return nullptr;
        }
        auto pLibrary = std::make_unique<CChordLibrary>();
        pLibrary->Load(m_pGeneratedBook->GetPath(), pInstrument->StringCount());
        m_pLibrary = std::move(pLibrary);
        m_pLookup = std::make_unique<CChordLookup>(*m_pLibrary);
        return m_pLibrary.get();
    }
    std::filesystem::path path =
        m_strLibraryPath.empty() ? CChordLibrary::GetDefaultPath() : std::filesystem::path(m_strLibraryPath);
    std::string strShownPath = WideToUtf8(DisplayPath(path));
    if (m_strLibraryPath == kStandardStream)
    {
        // The loader reads a file by its path: standard input becomes one in memory.
        std::string strText;
        std::wstring strReadError;
        m_pStandardInput = std::make_unique<CMemoryFile>();
        if (!ReadStandardInput(strText, strReadError) || !m_pStandardInput->Write(strText))
        {
            *pError = WideToUtf8(strReadError.empty() ? L"cannot keep standard input: " + m_pStandardInput->GetError()
                                                      : strReadError);
            return nullptr;
        }
        path = m_pStandardInput->GetPath();
        strShownPath = "standard input";
    }
    else
        NoteInput(path);
    auto pLibrary = std::make_unique<CChordLibrary>();
    const CChordBookLoad load = pLibrary->Load(path);
    if (load.eResult == EChordBookLoad::NotOpened)
    {
        *pError = "cannot read chord book \"" + strShownPath + "\": " + WideToUtf8(load.strReason);
        return nullptr;
    }
    if (const std::wstring strProblem = DescribeLoadProblem(load); !strProblem.empty())
        std::cerr << "velantro-chord: " << strShownPath << ": " << WideToUtf8(strProblem) << std::endl;
    m_pLibrary = std::move(pLibrary);
    m_pLookup = std::make_unique<CChordLookup>(*m_pLibrary);
    return m_pLibrary.get();
}

std::string CCommandContext::NotComposedHere(const std::string& strName) const
{
    return "no chord \"" + strName + "\" in the book of the " + WideToUtf8(m_pInstrument->m_strName) +
           " as tuned; slash chords beyond the book's are composed on the guitar in standard tuning, without a capo";
}

const CChord* CCommandContext::FindChord(const CChordArguments& chord, std::string* pError)
{
    if (!chord.strFrets.empty() && m_instrumentOptions.IsGiven())
    {
        const theory::SInstrument* pInstrument = GetInstrument(pError);
        if (!pInstrument)
            return nullptr;
        std::vector<int> frets;
        std::string strError;
        if (!ParseInstrumentFrets(chord.strFrets, *pInstrument, frets, strError))
        {
            *pError = "--frets: " + strError;
            return nullptr;
        }
        // The book's line for them at position 0, counted from the capo.
        SChordBookLine line;
        line.m_strName = MultiByteToWide(chord.strFrets);
        std::copy(frets.begin(), frets.end(), line.m_rows.begin());
        line.m_nStringCount = pInstrument->StringCount();
        m_pShape = std::make_unique<CChord>(FormatChordBookLine(line), pInstrument->StringCount());
        return m_pShape.get();
    }
    if (!chord.strFrets.empty())
    {
        // Frets from the nut: the book's line for them at position 0.
        SFingering fingering;
        std::wstring strError;
        if (!ParseFingering(MultiByteToWide(chord.strFrets), 0, fingering, strError))
        {
            *pError = "--frets: " + WideToUtf8(strError);
            return nullptr;
        }
        SChordBookLine line;
        line.m_strName = FormatFingering(fingering);
        std::copy(std::begin(fingering.m_nFret), std::end(fingering.m_nFret), line.m_rows.begin());
        m_pShape = std::make_unique<CChord>(FormatChordBookLine(line));
        return m_pShape.get();
    }
    if (!GetLibrary(pError))
        return nullptr;
    CChordLookup::CPick pick = m_pLookup->Pick(MultiByteToWide(chord.strName), chord.nVoicing);
    if (!pick.pChord)
        *pError = WideToUtf8(pick.strError);
    if (pick.pComposed && IsBookGenerated())
    {
        *pError = NotComposedHere(chord.strName);
        return nullptr;
    }
    if (pick.pComposed)
        m_composed.push_back(std::move(pick.pComposed));
    return pick.pChord;
}

CCommandResult CCommandContext::FindChords(const std::vector<std::string>& names, int nVoicing,
                                          std::vector<const CChord*>& chords)
{
    for (const std::string& strName : names)
    {
        std::string strError;
        const CChord* pChord = FindChord(CChordArguments{strName, nVoicing, {}}, &strError);
        if (!pChord)
            return CCommandResult::Failure(strError);
        chords.push_back(pChord);
    }
    return {};
}

bool CCommandContext::IsComposed(const CChord* pChord) const
{
    return pChord && std::any_of(m_composed.begin(), m_composed.end(),
                                 [pChord](const std::shared_ptr<const CChord>& pComposed) { return pComposed.get() == pChord; });
}

bool CCommandContext::IsUtf8Terminal() const
{
    std::setlocale(LC_CTYPE, "");
    const char* pszCodeset = nl_langinfo(CODESET);
    return pszCodeset && (std::strcmp(pszCodeset, "UTF-8") == 0 || std::strcmp(pszCodeset, "utf8") == 0);
}

CCommandResult CCommandContext::RefuseInput(const std::string& strPath) const
{
    for (const std::filesystem::path& input : m_inputs)
    {
        std::error_code error;
        if (std::filesystem::equivalent(strPath, input, error))
            return CCommandResult::Failure("\"" + WideToUtf8(DisplayPath(strPath)) + "\" is the file \"" +
                                           WideToUtf8(DisplayPath(input)) + "\" that was read; it is left as it was");
    }
    return {};
}

CCommandResult CCommandContext::WriteOutput(const std::string& strPath, std::string_view strBytes)
{
    if (strPath == kStandardStream)
    {
        Out().write(strBytes.data(), static_cast<std::streamsize>(strBytes.size()));
        return {};
    }
    if (CCommandResult result = RefuseInput(strPath); result.nStatus != 0)
        return result;
    std::wstring strError;
    if (!WriteFileAtomically(strPath, strBytes, strError))
        return CCommandResult::Failure(WideToUtf8(strError));
    return {};
}

CCommandResult CCommandContext::WriteOutputs(const std::vector<std::pair<std::string, std::string_view>>& outputs)
{
    std::vector<SFileBytes> files;
    for (const auto& [strPath, strBytes] : outputs)
    {
        if (CCommandResult result = RefuseInput(strPath); result.nStatus != 0)
            return result;
        files.push_back(SFileBytes{strPath, strBytes});
    }
    std::wstring strError;
    if (!WriteFilesAtomically(files, strError))
        return CCommandResult::Failure(WideToUtf8(strError));
    return {};
}

CLI::Option* AddNumberOption(CLI::App* pCommand, const std::string& strName, int& nValue, int nMin, int nMax,
                             const std::string& strHelp, const std::string& strUnit)
{
    const std::string strRange = nMin == INT_MIN && nMax == INT_MAX ? "a whole number"
                                 : nMax == INT_MAX ? std::to_string(nMin) + " or more"
                                                   : "from " + std::to_string(nMin) + " to " + std::to_string(nMax);
    const std::string strMust = strName + " must be " + strRange + (strUnit.empty() ? "" : " " + strUnit);
    return pCommand
        ->add_option_function<std::string>(
            strName,
            [&nValue, nMin, nMax, strMust](const std::string& strText)
            {
                int n = 0;
                const char* pEnd = strText.data() + strText.size();
                const auto [pStop, error] = std::from_chars(strText.data(), pEnd, n);
                if (strText.empty() || error != std::errc() || pStop != pEnd || n < nMin || n > nMax)
                    throw CLI::ValidationError(strMust + ", not \"" + strText + "\"");
                nValue = n;
            },
            strHelp)
        ->type_name("INT")
        ->default_str(std::to_string(nValue));
}

CLI::Option* AddChoiceOption(CLI::App* pCommand, const std::string& strName, std::string& strValue,
                             const std::vector<std::string>& choices, const std::string& strHelp)
{
    return AddChoiceOption(
        pCommand, strName, [&strValue](const std::string& strText) { strValue = strText; }, choices, strHelp);
}

CLI::Option* AddChoiceOption(CLI::App* pCommand, const std::string& strName,
                             std::function<void(const std::string&)> onChoice, const std::vector<std::string>& choices,
                             const std::string& strHelp)
{
    return pCommand
        ->add_option_function<std::string>(
            strName,
            [onChoice = std::move(onChoice), choices, strName](const std::string& strText)
            {
                if (std::find(choices.begin(), choices.end(), strText) == choices.end())
                    throw CLI::ValidationError(strName + " must be " + Alternatives(choices, "") + ", not \"" +
                                               strText + "\"");
                onChoice(strText);
            },
            strHelp)
        ->type_name(CLI::detail::join(choices, "|"));
}

CCommandResult ReadArguments(const std::vector<std::string>& args, std::istream& input, const std::string& strWhat,
                             std::vector<std::string>& values)
{
    for (const std::string& strArg : args)
    {
        if (strArg != kStandardStream)
        {
            values.push_back(strArg);
            continue;
        }
        for (std::string strLine; std::getline(input, strLine);)
        {
            if (!strLine.empty() && strLine.back() == '\r')
                strLine.pop_back();
            if (!strLine.empty())
                values.push_back(strLine);
        }
    }
    if (values.empty())
        return CCommandResult::Failure("no " + strWhat + " on standard input", 2);
    return {};
}

CCommandResult ChooseOutputFormat(const std::string& strPath, const std::string& strFormat,
                                  const std::vector<std::string>& formats, std::string& strChosen)
{
    if (strPath == kStandardStream || IsWrittenThrough(strPath))
    {
        strChosen = strFormat.empty() ? formats.front() : strFormat;
        return {};
    }
    const std::string strExtension = Extension(strPath);
    if (std::find(formats.begin(), formats.end(), strExtension) == formats.end())
        return CCommandResult::Failure("--output: \"" + WideToUtf8(DisplayPath(strPath)) + "\" is not a " +
                                           Alternatives(formats, ".") + " file",
                                       2);
    if (!strFormat.empty() && strFormat != strExtension)
        return CCommandResult::Failure("--format " + strFormat + " does not match the name \"" +
                                           WideToUtf8(DisplayPath(strPath)) + "\"",
                                       2);
    strChosen = strExtension;
    return {};
}

bool ParseInstrumentFrets(const std::string& strFrets, const theory::SInstrument& instrument,
                          std::vector<int>& frets, std::string& strError)
{
    std::vector<int> lowFirst;
    const bool bCommas = strFrets.find(',') != std::string::npos;
    for (std::size_t nAt = 0; nAt <= strFrets.size();)
    {
        const std::size_t nEnd = bCommas ? std::min(strFrets.find(',', nAt), strFrets.size()) : nAt + 1;
        if (!bCommas && nAt == strFrets.size())
            break;
        const std::string strFret = strFrets.substr(nAt, nEnd - nAt);
        int nFret = 0;
        const auto [pStop, error] = std::from_chars(strFret.data(), strFret.data() + strFret.size(), nFret);
        if (strFret == "x" || strFret == "X")
            nFret = -1;
        else if (strFret.empty() || error != std::errc() || pStop != strFret.data() + strFret.size() || nFret < -1)
        {
            strError = "\"" + strFret + "\" is no fret: give a number, or x to mute the string";
            return false;
        }
        lowFirst.push_back(nFret);
        nAt = bCommas ? nEnd + 1 : nEnd;
    }
    const std::size_t nStrings = instrument.m_openPitches.size();
    if (lowFirst.size() != nStrings)
    {
        strError = "the " + WideToUtf8(instrument.m_strName) + " has " + std::to_string(nStrings) + " strings, not " +
                   std::to_string(lowFirst.size()) + " frets as \"" + strFrets + "\" gives";
        return false;
    }
    const int nTop = instrument.m_nFrets + instrument.m_nCapo;
    frets.assign(nStrings, -1);
    for (std::size_t i = 0; i < nStrings; ++i)
    {
        const int nFret = lowFirst[i];
        if (nFret >= 0 && (nFret < instrument.m_nCapo || nFret > nTop))
        {
            strError = "fret " + std::to_string(nFret) + " is not on the neck" +
                       (instrument.m_nCapo > 0 ? " above the capo at " + std::to_string(instrument.m_nCapo) : "") +
                       " (frets to " + std::to_string(nTop) + ")";
            return false;
        }
        frets[nStrings - 1 - i] = nFret < 0 ? -1 : nFret - instrument.m_nCapo;
    }
    return true;
}

void CChordArguments::AddTo(CLI::App* pCommand)
{
    AddNameTo(pCommand)->required();
}

void CChordArguments::AddWithFretsTo(CLI::App* pCommand)
{
    CLI::Option* pName = AddNameTo(pCommand);
    CLI::Option* pFrets = pCommand->add_option(
        "--frets", strFrets,
        "A shape in place of NAME: six frets from the low E string, counted from the nut, as name takes them "
        "(x32010, x,3,2,0,1,0)");
    pFrets->excludes(pName)->excludes("--voicing");
    pCommand->parse_complete_callback(
        [this]
        {
            if (strName.empty() && strFrets.empty())
                throw CLI::RequiredError("NAME or --frets");
        });
}

CLI::Option* CChordArguments::AddNameTo(CLI::App* pCommand)
{
    CLI::Option* pName =
        pCommand->add_option("NAME", strName, "Chord name, e.g. C, \"C (3fr)\", Dbm7, CM7, C-7, Csus, C+");
    AddNumberOption(pCommand, "--voicing", nVoicing, 1, INT_MAX, "Which voicing of the name, 1 for the first");
    return pName;
}

void AddStrumGapOption(CLI::App* pCommand, int& nGapMs)
{
    AddNumberOption(pCommand, "--gap", nGapMs, 0, kMaxGapMs, "Milliseconds from one string to the next",
                    "milliseconds");
}

void AddVoiceOption(CLI::App* pCommand, std::string& strVoice)
{
    AddChoiceOption(pCommand, "--voice", strVoice, VoiceNames(),
                    "The voice: pocket (the window's own, 8-bit at " + std::to_string(kWaveOutSampleRate) +
                        " Hz, the default) or a modelled plucked string, 16-bit at " +
                        std::to_string(kModelledFileRate) + " Hz in a file");
}

void AddHighlightOption(CLI::App* pCommand, std::string& strStrings)
{
    pCommand->add_option("--highlight", strStrings, "Strings drawn lit, by number: 1 (high E) to 6 (low E), e.g. 6,5, or all")
        ->type_name("STRINGS");
}

CCommandResult HighlightMask(const std::string& strStrings, const theory::SInstrument& instrument, unsigned& nMask)
{
    const int nStrings = instrument.StringCount();
    nMask = 0;
    if (strStrings == "all")
        nMask = (1u << nStrings) - 1;
    else if (strStrings != "none")
        for (const char c : strStrings)
        {
            if (c == ',' || c == ' ')
                continue;
            if (c < '1' || c >= '1' + nStrings)
            {
                // The guitar's strings by the names players give them, its open notes (high E,
                // low D); another's by number.
                const auto openNote = [&](int nSlot) {
                    std::wstring strNote = theory::ScientificPitchName(instrument.OpenPitchOfSlot(nSlot) - instrument.m_nCapo);
                    strNote.erase(strNote.find_first_of(L"-0123456789"));
                    return WideToUtf8(strNote);
                };
                const bool bGuitar = nStrings == theory::kGuitarStringCount &&
                                     instrument.m_strName == theory::StandardGuitar().m_strName;
                const std::string strLast = std::to_string(nStrings);
                return CCommandResult::Failure(
                    "--highlight must list strings " +
                        (bGuitar ? "1 (high " + openNote(0) + ") to " + strLast + " (low " + openNote(nStrings - 1) + ")"
                                 : "1 to " + strLast + " of the " + WideToUtf8(instrument.m_strName)) +
                        ", such as " + strLast + "," + std::to_string(nStrings - 1) + ", or be all or none, not \"" +
                        strStrings + "\"",
                    2);
            }
            nMask |= 1u << (c - '1'); // string n is slot n - 1
        }
    return {};
}
