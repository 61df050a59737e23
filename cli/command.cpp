// SPDX-License-Identifier: MIT
#include "command.h"

#include "chord_library.h"
#include "chord_lookup.h"
#include "core/executable_path.h"
#include "core/message_box.h"
#include "core/text_converter.h"
#include "strum_wave.h"

#include <algorithm>
#include <clocale>
#include <cstring>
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

constexpr wchar_t kOpenFailure[] = L"Could not open source file: ";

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

const CChordLibrary* CCommandContext::GetLibrary(std::string* pError)
{
    if (m_pLibrary)
        return m_pLibrary.get();
    const std::wstring strPath = m_strLibraryPath.empty() ? CChordLibrary::GetLibraryPath(GetExecutablePath())
                                                          : MultiByteToWide(m_strLibraryPath);
    // The loader tells the user through the message box; here that is standard error,
    // except for the one failure that ends the command.
    std::wstring strOpenFailure;
    const MessageBoxHandler previous = SetMessageBoxHandler(
        [&](const std::wstring& strText)
        {
            if (strText.rfind(kOpenFailure, 0) == 0)
                strOpenFailure = strText.substr(std::wcslen(kOpenFailure));
            else
                EchoMessageToStderr(L"velantro-chord: " + strPath + L": " + strText);
        });
    auto pLibrary = std::make_unique<CChordLibrary>(strPath);
    SetMessageBoxHandler(previous);
    if (!strOpenFailure.empty())
    {
        *pError = "cannot read chord book \"" + WideToUtf8(strPath) + "\": " + WideToUtf8(strOpenFailure);
        return nullptr;
    }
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
