// SPDX-License-Identifier: MIT
#include "core/executable_path.h"

#include "core/text_converter.h"

#include <unistd.h>

std::string GetExecutableNativePath()
{
    // readlink gives no length up front: grow the buffer until the link fits.
    std::string strPath(256, '\0');
    for (;;)
    {
        const ssize_t n = readlink("/proc/self/exe", strPath.data(), strPath.size());
        if (n < 0)
            return std::string();
        if (static_cast<std::size_t>(n) < strPath.size())
        {
            strPath.resize(static_cast<std::size_t>(n));
            return strPath;
        }
        strPath.resize(strPath.size() * 2);
    }
}

std::wstring GetExecutablePath()
{
    return MultiByteToWide(GetExecutableNativePath());
}
