// SPDX-License-Identifier: MIT
#include "picture_files.h"

#include "chord.h"
#include "core/text_converter.h"

#include <filesystem>
#include <set>

// Turns chord names into file paths that stay distinct within one run. SafeFileName reduces a name
// to permitted characters; PicturePaths adds the extension, compares the result with the names
// already given and numbers the repeats, adding one path per chord in the order of the chords.
std::string SafeFileName(const std::wstring& strName)
{
    std::wstring strSafe;
    for (const wchar_t c : strName)
    {
        const bool bKept = (c >= L'a' && c <= L'z') || (c >= L'A' && c <= L'Z') || (c >= L'0' && c <= L'9') ||
                           c == L'-' || c == L'+' || c == L'#' || c == L'.' || c >= 0xA0;
        const wchar_t cOut = bKept ? c : L'_';
        // A typed _ is not in the kept set but maps to itself, so it joins a run as well. "C7
        // (b9)" is C7_b9_ after this loop and C7_b9 after the trim.
        if (cOut == L'_' && !strSafe.empty() && strSafe.back() == L'_')
            continue;
        strSafe += cOut;
    }
    while (!strSafe.empty() && strSafe.back() == L'_')
        strSafe.pop_back();
    // Comes after the trim, which would otherwise cut the underscore off the prefix given to an
    // empty name.
    if (strSafe.empty() || strSafe.front() == L'.' || strSafe.front() == L'-')
        strSafe.insert(0, L"chord_");
    return WideToUtf8(strSafe);
}

CCommandResult PicturePaths(const std::string& strDirectory, const std::vector<const CChord*>& chords,
                            const std::string& strExtension, std::vector<std::string>& paths)
{
    // With an error code, is_directory answers false for a path it cannot examine instead of
    // throwing.
    std::error_code error;
    if (!std::filesystem::is_directory(strDirectory, error))
        return CCommandResult::Failure("--output-dir: \"" + WideToUtf8(MultiByteToWide(strDirectory)) +
                                       "\" is not a directory");
    std::set<std::string> taken;
    for (const CChord* pChord : chords)
    {
        const std::string strBase = SafeFileName(pChord->GetName());
        std::string strFile = strBase + "." + strExtension;
        // Told apart without case, as some file systems do.
        auto folded = [](std::string str)
        {
            for (char& c : str)
                if (c >= 'A' && c <= 'Z')
                    c = static_cast<char>(c - 'A' + 'a');
            return str;
        };
        // Every numbered name is checked too: Am, am and Am become Am.png, am-2.png and Am-3.png.
        for (int n = 2; taken.count(folded(strFile)); ++n)
            strFile = strBase + "-" + std::to_string(n) + "." + strExtension;
        taken.insert(folded(strFile));
        paths.push_back((std::filesystem::path(strDirectory) / strFile).string());
    }
    return {};
}
