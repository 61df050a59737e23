// SPDX-License-Identifier: MIT
#include "core/file.h"

#include "core/text_converter.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

std::wstring DescribeError(int nError)
{
    return MultiByteToWide(std::generic_category().message(nError));
}

std::wstring DescribeNonRegular(mode_t nMode)
{
    if (S_ISFIFO(nMode))
        return L"not a regular file but a named pipe";
    if (S_ISCHR(nMode))
        return L"not a regular file but a character device";
    if (S_ISBLK(nMode))
        return L"not a regular file but a block device";
    if (S_ISSOCK(nMode))
        return L"not a regular file but a socket";
    return L"not a regular file";
}

std::wstring DisplayPath(const std::filesystem::path& path)
{
    return MultiByteToWide(path.native());
}

bool ReadStandardInput(const std::function<void(const char* pBytes, std::size_t nCount)>& consume,
                       std::wstring& strError)
{
    char buffer[64 * 1024];
    for (;;)
    {
        const ssize_t n = read(STDIN_FILENO, buffer, sizeof buffer);
        if (n == 0)
            return true;
        if (n > 0)
            consume(buffer, static_cast<std::size_t>(n));
        else if (errno != EINTR)
        {
            strError = L"cannot read standard input: " + DescribeError(errno);
            return false;
        }
    }
}

bool ReadStandardInput(std::string& strBytes, std::wstring& strError)
{
    return ReadStandardInput([&](const char* pBytes, std::size_t nCount) { strBytes.append(pBytes, nCount); },
                             strError);
}

CFile::~CFile()
{
    Close();
}

bool CFile::Open(const std::filesystem::path& path, std::wstring& strError)
{
    Close();
    // Non-blocking, so that a named pipe without a writer cannot hold the open; what
    // was opened is then checked on the open file itself, so nothing can swap it.
    const int hFile = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (hFile < 0)
    {
        strError = DescribeError(errno);
        return false;
    }
    struct stat status = {};
    const bool bStatus = fstat(hFile, &status) == 0;
    if (bStatus && S_ISREG(status.st_mode))
    {
        m_hFile = hFile;
        return true;
    }
    strError = !bStatus                    ? DescribeError(errno)
               : S_ISDIR(status.st_mode) ? DescribeError(EISDIR)
                                           : DescribeNonRegular(status.st_mode);
    close(hFile);
    return false;
}

std::size_t CFile::Read(void* pBuffer, std::size_t nCount)
{
    if (m_hFile < 0)
        return 0;
    for (;;)
    {
        const ssize_t n = read(m_hFile, pBuffer, nCount);
        if (n >= 0)
            return static_cast<std::size_t>(n);
        if (errno != EINTR)
            return 0;
    }
}

void CFile::Close()
{
    if (m_hFile >= 0)
    {
        close(m_hFile);
        m_hFile = -1;
    }
}
