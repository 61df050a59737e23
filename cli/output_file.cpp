// SPDX-License-Identifier: MIT
#include "output_file.h"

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

COutputFile::COutputFile(std::string strTarget)
    : m_strTarget(std::move(strTarget))
{
}

COutputFile::~COutputFile()
{
    if (!m_bCommitted && !m_strTemporary.empty())
        std::remove(m_strTemporary.c_str());
}

std::string COutputFile::Open()
{
    if (m_strTarget.empty())
        return "no output file given";
    struct stat info{};
    if (::stat(m_strTarget.c_str(), &info) == 0 && S_ISDIR(info.st_mode))
        return CannotWrite(m_strTarget, EISDIR);

    const std::size_t nSlash = m_strTarget.rfind('/');
    const std::string strDirectory = nSlash == std::string::npos ? std::string() : m_strTarget.substr(0, nSlash + 1);
    const std::string strFile = nSlash == std::string::npos ? m_strTarget : m_strTarget.substr(nSlash + 1);
    std::string strPattern = strDirectory + "." + strFile + ".XXXXXX";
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

std::string COutputFile::Commit()
{
    if (std::rename(m_strTemporary.c_str(), m_strTarget.c_str()) != 0)
        return CannotWrite(m_strTarget, errno);
    m_bCommitted = true;
    return std::string();
}
