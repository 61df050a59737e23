// SPDX-License-Identifier: MIT
#include "private_module.h"

#include "core/executable_path.h"

#include <dlfcn.h>

#include <filesystem>

// Opens a module by a path built from the executable's own directory, so the current directory
// does not matter, and looks its entry up.
void* FindModuleEntry(const char* pszFile, const char* pszEntry, std::string& strError)
{
    const std::filesystem::path program = GetExecutableNativePath();
    if (program.empty())
    {
        strError = std::string("cannot find ") + pszFile + ": the program's own path is unknown";
        return nullptr;
    }
    const std::string strPath = (program.parent_path() / VELANTRO_MODULE_SUBDIR / pszFile).string();
    // Never closed: the objects it makes live until the program ends.
    void* pModule = ::dlopen(strPath.c_str(), RTLD_NOW | RTLD_LOCAL);
    // No lookup is tried after a failed open, so the loader's reason for that failure is still
    // there to report.
    void* pEntry = pModule ? ::dlsym(pModule, pszEntry) : nullptr;
    if (!pEntry)
    {
        // dlerror clears its message when read, so it is called once and the result kept.
        const char* pszReason = ::dlerror();
        strError = "cannot load " + strPath + ", which this command needs: " +
                   (pszReason ? pszReason : "it has no entry");
    }
    return pEntry;
}
