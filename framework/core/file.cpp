// SPDX-License-Identifier: MIT
#include "file.h"

#include "text_converter.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace
{
std::wstring DescribeError(int nError)
{
    return MultiByteToWide(std::generic_category().message(nError));
}
} // namespace

CFile::~CFile()
{
    Close();
}

bool CFile::Open(const std::wstring& strPath, std::wstring& strError)
{
    Close();
    const int hFile = open(WideToUtf8(strPath).c_str(), O_RDONLY | O_CLOEXEC);
    if (hFile < 0)
    {
        strError = DescribeError(errno);
        return false;
    }
    // A directory opens for reading here but is no file to read, as elsewhere.
    struct stat status = {};
    if (fstat(hFile, &status) == 0 && S_ISDIR(status.st_mode))
    {
        close(hFile);
        strError = DescribeError(EISDIR);
        return false;
    }
    m_hFile = hFile;
    return true;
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
