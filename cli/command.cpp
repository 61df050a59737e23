// SPDX-License-Identifier: MIT
#include "command.h"

#include "audio/wave_out.h"
#include "chord_library.h"
#include "chord_lookup.h"
#include "core/text_converter.h"
#include "strum_wave.h"

#include <algorithm>
#include <clocale>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <langinfo.h>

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

CCommandContext::CCommandContext()
    : m_pOutputEvents(std::make_unique<CEventListening<CWaveOutEvent>>(
          GetWaveOutEvents(), [](const CWaveOutEvent& event) { std::fprintf(stderr, "%s\n", event.strText.c_str()); }))
{
}

CCommandContext::~CCommandContext() = default;

const CChordLibrary* CCommandContext::GetLibrary(std::string* pError)
{
    if (m_pLibrary)
        return m_pLibrary.get();
    const std::filesystem::path path =
        m_strLibraryPath.empty() ? CChordLibrary::GetDefaultPath() : std::filesystem::path(m_strLibraryPath);
    const std::string strShownPath = WideToUtf8(MultiByteToWide(path.native()));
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

const CChord* CCommandContext::FindChord(const CChordArguments& chord, std::string* pError)
{
    if (!GetLibrary(pError))
        return nullptr;
    const CChordLookup::CPick pick = m_pLookup->Pick(MultiByteToWide(chord.strName), chord.nVoicing);
    if (!pick.pChord)
        *pError = WideToUtf8(pick.strError);
    return pick.pChord;
}

bool CCommandContext::IsUtf8Terminal() const
{
    std::setlocale(LC_CTYPE, "");
    const char* pszCodeset = nl_langinfo(CODESET);
    return pszCodeset && (std::strcmp(pszCodeset, "UTF-8") == 0 || std::strcmp(pszCodeset, "utf8") == 0);
}

void CChordArguments::AddTo(CLI::App* pCommand)
{
    pCommand->add_option("NAME", strName, "Chord name, e.g. C, \"C (3fr)\", Dbm7, CM7, C-7, Csus, C+")->required();
    pCommand->add_option("--voicing", nVoicing, "Which voicing of the name, 1 for the first")
        ->check(CLI::PositiveNumber);
}

void AddStrumGapOption(CLI::App* pCommand, int& nGapMs)
{
    pCommand->add_option("--gap", nGapMs, "Milliseconds from one string to the next")
        ->check(CLI::Range(0, kMaxGapMs));
}

unsigned ParseHighlight(const std::string& strStrings, std::string* pError)
{
    if (strStrings == "all")
        return 0x3F;
    if (strStrings == "none")
        return 0;
    unsigned nMask = 0;
    for (const char c : strStrings)
    {
        if (c == ',' || c == ' ')
            continue;
        if (c < '1' || c > '6')
        {
            *pError = "--highlight: \"" + strStrings +
                      "\" is not a list of strings 1 (high E) to 6 (low E), such as 6,5 or all";
            return 0;
        }
        nMask |= 1u << (c - '1'); // string n is slot n - 1
    }
    return nMask;
}
