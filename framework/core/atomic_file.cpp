// SPDX-License-Identifier: MIT
#include "core/atomic_file.h"

#include "core/text_converter.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>
#include <vector>

std::string CannotWrite(const std::string& strPath, int nError)
{
    return "cannot write \"" + strPath + "\": " + std::strerror(nError);
}

CAtomicFile::CAtomicFile(std::string strTarget)
    : m_strTarget(std::move(strTarget))
{
}

CAtomicFile::~CAtomicFile()
{
    if (!m_bCommitted && !m_strTemporary.empty())
        std::remove(m_strTemporary.c_str());
}

std::string CAtomicFile::Open()
{
    if (m_strTarget.empty())
        return "no output file given";
    // The rename would fail only after the whole file was made.
    struct stat info{};
    if (::stat(m_strTarget.c_str(), &info) == 0 && S_ISDIR(info.st_mode))
        return CannotWrite(m_strTarget, EISDIR);

    const std::size_t nSlash = m_strTarget.rfind('/');
    const std::string strDirectory = nSlash == std::string::npos ? std::string() : m_strTarget.substr(0, nSlash + 1);
    const std::string strFile = nSlash == std::string::npos ? m_strTarget : m_strTarget.substr(nSlash + 1);
    const std::string strPattern = strDirectory + "." + strFile + ".XXXXXX";
    std::vector<char> buffer(strPattern.begin(), strPattern.end());
    buffer.push_back('\0');
    const int fd = ::mkstemp(buffer.data());
    if (fd < 0)
        return CannotWrite(m_strTarget, errno);
    // Made like any new file of the user's, not with mkstemp's private mode.
    const mode_t nMask = ::umask(0);
    ::umask(nMask);
    ::fchmod(fd, 0666 & ~nMask);
    ::close(fd);
    m_strTemporary = buffer.data();
    return std::string();
}

std::string CAtomicFile::Commit()
{
    // On the disk before the rename, or a crash could leave an empty file in its place.
    const int fd = ::open(m_strTemporary.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return CannotWrite(m_strTarget, errno);
    const bool bSynced = ::fsync(fd) == 0;
    const int nSyncError = errno;
    ::close(fd);
    if (!bSynced)
        return CannotWrite(m_strTarget, nSyncError);
    if (std::rename(m_strTemporary.c_str(), m_strTarget.c_str()) != 0)
        return CannotWrite(m_strTarget, errno);
    m_bCommitted = true;
    return std::string();
}

bool WriteFileAtomically(const std::wstring& strPath, const std::string& strBytes, std::wstring& strError)
{
    const std::string strTarget = WideToUtf8(strPath);
    CAtomicFile file(strTarget);
    std::string strFailure = file.Open();
    if (strFailure.empty())
    {
        const int fd = ::open(file.GetTemporaryPath().c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
        if (fd < 0)
            strFailure = CannotWrite(strTarget, errno);
        std::size_t nDone = 0;
        while (fd >= 0 && strFailure.empty() && nDone < strBytes.size())
        {
            const ssize_t nWritten = ::write(fd, strBytes.data() + nDone, strBytes.size() - nDone);
            if (nWritten >= 0)
                nDone += static_cast<std::size_t>(nWritten);
            else if (errno != EINTR)
                strFailure = CannotWrite(strTarget, errno);
        }
        if (fd >= 0 && ::close(fd) != 0 && strFailure.empty())
            strFailure = CannotWrite(strTarget, errno);
    }
    if (strFailure.empty())
        strFailure = file.Commit();
    if (strFailure.empty())
        return true;
    strError = MultiByteToWide(strFailure);
    return false;
}
