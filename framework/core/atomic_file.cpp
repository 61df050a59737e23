// SPDX-License-Identifier: MIT
#include "core/atomic_file.h"

#include "core/text_converter.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <random>
#include <string>

namespace
{

std::wstring ErrnoText(const std::string& strWhat, int nError)
{
    return MultiByteToWide(strWhat + ": " + std::strerror(nError));
}

} // namespace

bool WriteFileAtomically(const std::wstring& strPath, const std::string& strBytes, std::wstring& strError)
{
    const std::string strTarget = WideToUtf8(strPath);
    // A name of our own rather than mkstemp's, so that the new file gets the mode that
    // the umask gives any file the user creates.
    std::random_device random;
    std::string strTemp;
    int hFile = -1;
    for (int nTry = 0; nTry < 100 && hFile < 0; ++nTry)
    {
        strTemp = strTarget + ".tmp" + std::to_string(getpid()) + "." + std::to_string(random() % 1000000u);
        hFile = open(strTemp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (hFile < 0 && errno != EEXIST)
            break;
    }
    if (hFile < 0)
    {
        strError = ErrnoText("cannot create a file beside " + strTarget, errno);
        return false;
    }
    const auto fail = [&](const std::string& strWhat, int nError) {
        close(hFile);
        unlink(strTemp.c_str());
        strError = ErrnoText(strWhat, nError);
        return false;
    };

    std::size_t nDone = 0;
    while (nDone < strBytes.size())
    {
        const ssize_t nWritten = write(hFile, strBytes.data() + nDone, strBytes.size() - nDone);
        if (nWritten < 0)
        {
            if (errno == EINTR)
                continue;
            return fail("cannot write " + strTemp, errno);
        }
        nDone += static_cast<std::size_t>(nWritten);
    }
    if (fsync(hFile) != 0)
        return fail("cannot write " + strTemp, errno);
    if (close(hFile) != 0)
    {
        const int nError = errno;
        unlink(strTemp.c_str());
        strError = ErrnoText("cannot write " + strTemp, nError);
        return false;
    }
    if (std::rename(strTemp.c_str(), strTarget.c_str()) != 0)
    {
        const int nError = errno;
        unlink(strTemp.c_str());
        strError = ErrnoText("cannot replace " + strTarget, nError);
        return false;
    }
    return true;
}
