// SPDX-License-Identifier: MIT
#include "core/memory_file.h"

#include "core/file.h"

#include <cerrno>
#include <sys/mman.h>
#include <unistd.h>

CMemoryFile::CMemoryFile()
    : m_fd(::memfd_create("velantro", MFD_CLOEXEC))
{
    if (m_fd < 0)
        m_strError = DescribeError(errno);
}

CMemoryFile::~CMemoryFile()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

std::filesystem::path CMemoryFile::GetPath() const
{
    return "/proc/self/fd/" + std::to_string(m_fd);
}

bool CMemoryFile::Write(std::string_view strBytes)
{
    if (m_fd < 0 || ::ftruncate(m_fd, 0) != 0)
        return false;
    std::size_t nDone = 0;
    while (nDone < strBytes.size())
    {
        const ssize_t n = ::pwrite(m_fd, strBytes.data() + nDone, strBytes.size() - nDone, static_cast<off_t>(nDone));
        if (n > 0)
            nDone += static_cast<std::size_t>(n);
        else if (n == 0 || errno != EINTR)
        {
            m_strError = DescribeError(n == 0 ? EIO : errno);
            return false;
        }
    }
    return true;
}

std::string CMemoryFile::Read() const
{
    std::string strBytes;
    char buffer[64 * 1024];
    for (off_t nAt = 0; m_fd >= 0;)
    {
        const ssize_t n = ::pread(m_fd, buffer, sizeof buffer, nAt);
        if (n > 0)
        {
            strBytes.append(buffer, static_cast<std::size_t>(n));
            nAt += n;
        }
        else if (n == 0 || errno != EINTR)
            break;
    }
    return strBytes;
}
