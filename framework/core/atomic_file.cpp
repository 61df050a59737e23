// SPDX-License-Identifier: MIT
#include "core/atomic_file.h"

#include "core/file.h"

#include <cerrno>
#include <climits>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>
#include <vector>

namespace
{

// Links followed before giving up, as the kernel's own limit for a path.
constexpr int kMaxLinks = 40;

std::wstring CannotWrite(const std::filesystem::path& path, const std::wstring& strWhy)
{
    return L"cannot write \"" + DisplayPath(path) + L"\": " + strWhy;
}

// The path with every symbolic link of its last part followed: where a rename has to
// go so that the link stays and its target is replaced. A link to nothing gives the
// path it names.
bool FollowLinks(std::filesystem::path& path, int& nError)
{
    for (int nLinks = 0;; ++nLinks)
    {
        struct stat info{};
        if (::lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode))
            return true;
        if (nLinks == kMaxLinks)
        {
            nError = ELOOP;
            return false;
        }
        std::error_code error;
        const std::filesystem::path target = std::filesystem::read_symlink(path, error);
        if (error)
        {
            nError = error.value();
            return false;
        }
        path = target.is_absolute() ? target : path.parent_path() / target;
    }
}

bool IsStream(const struct stat& info)
{
    return S_ISCHR(info.st_mode) || S_ISFIFO(info.st_mode);
}

bool WriteAll(int fd, std::string_view strBytes, int& nError)
{
    std::size_t nDone = 0;
    while (nDone < strBytes.size())
    {
        const ssize_t nWritten = ::write(fd, strBytes.data() + nDone, strBytes.size() - nDone);
        if (nWritten > 0)
            nDone += static_cast<std::size_t>(nWritten);
        else if (nWritten == 0)
        {
            nError = EIO;
            return false;
        }
        else if (errno != EINTR)
        {
            nError = errno;
            return false;
        }
    }
    return true;
}

// A device or a pipe takes the bytes as they come; there is nothing to put on a disk.
bool WriteThrough(const std::filesystem::path& path, std::string_view strBytes, std::wstring& strError)
{
    const int fd = ::open(path.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
    int nError = 0;
    bool bWritten = fd >= 0 && WriteAll(fd, strBytes, nError);
    if (fd < 0)
        nError = errno;
    if (fd >= 0 && ::close(fd) != 0 && bWritten)
    {
        nError = errno;
        bWritten = false;
    }
    if (!bWritten)
        strError = CannotWrite(path, DescribeError(nError));
    return bWritten;
}

std::filesystem::path DirectoryOf(const std::filesystem::path& target)
{
    return target.parent_path().empty() ? std::filesystem::path(".") : target.parent_path();
}

// The temporary file's name beside the target: the target's name, cut so that the
// whole still fits the directory's longest name.
std::filesystem::path TemporaryPattern(const std::filesystem::path& target)
{
    constexpr std::string_view kSuffix = ".XXXXXX";
    long nNameMax = ::pathconf(DirectoryOf(target).c_str(), _PC_NAME_MAX);
    if (nNameMax <= 0)
        nNameMax = NAME_MAX;
    const std::string strName = target.filename().native();
    const std::size_t nKeep = static_cast<std::size_t>(nNameMax) - kSuffix.size() - 1;
    return target.parent_path() / ("." + strName.substr(0, nKeep) + std::string(kSuffix));
}

// Written whole beside the target, on the disk, then renamed over it.
bool ReplaceAtomically(const std::filesystem::path& target, const struct stat* pExisting, std::string_view strBytes,
                       std::wstring& strError)
{
    std::string strTemporary = TemporaryPattern(target).native();
    const int fd = ::mkstemp(strTemporary.data());
    if (fd < 0)
    {
        strError = CannotWrite(target, DescribeError(errno));
        return false;
    }
    mode_t nMode = 0;
    if (pExisting)
    {
        nMode = pExisting->st_mode & 07777;
        // Owner and group as they were where allowed, else at least the group; before
        // the mode, which a change of owner may clear bits of.
        if (::fchown(fd, pExisting->st_uid, pExisting->st_gid) != 0)
            static_cast<void>(::fchown(fd, static_cast<uid_t>(-1), pExisting->st_gid));
    }
    else
    {
        // Made like any new file of the user's, not with mkstemp's private mode.
        const mode_t nMask = ::umask(0);
        ::umask(nMask);
        nMode = 0666 & ~nMask;
    }
    // The first call that fails says why.
    int nError = 0;
    const auto succeeded = [&nError](bool bSucceeded)
    {
        if (!bSucceeded && nError == 0)
            nError = errno;
        return bSucceeded;
    };
    // On the disk before the rename, or a crash could leave an empty file in its place.
    bool bDone = succeeded(::fchmod(fd, nMode) == 0) && WriteAll(fd, strBytes, nError) && succeeded(::fsync(fd) == 0);
    bDone = succeeded(::close(fd) == 0) && bDone;
    bDone = bDone && succeeded(std::rename(strTemporary.c_str(), target.c_str()) == 0);
    if (!bDone)
    {
        ::unlink(strTemporary.c_str());
        strError = CannotWrite(target, DescribeError(nError));
        return false;
    }
    // The rename itself on the disk too; a directory that cannot be synced still has it.
    if (const int fdDirectory = ::open(DirectoryOf(target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); fdDirectory >= 0)
    {
        static_cast<void>(::fsync(fdDirectory));
        ::close(fdDirectory);
    }
    return true;
}

} // namespace

bool IsWrittenThrough(const std::filesystem::path& path)
{
    struct stat info{};
    return ::stat(path.c_str(), &info) == 0 && IsStream(info);
}

bool WriteFileAtomically(const std::filesystem::path& path, std::string_view strBytes, std::wstring& strError)
{
    if (path.empty())
    {
        strError = L"no output file given";
        return false;
    }
    struct stat info{};
    const bool bExists = ::stat(path.c_str(), &info) == 0;
    if (!bExists && errno != ENOENT)
    {
        strError = CannotWrite(path, DescribeError(errno));
        return false;
    }
    if (bExists && IsStream(info))
        return WriteThrough(path, strBytes, strError);
    if (bExists && !S_ISREG(info.st_mode))
    {
        strError = CannotWrite(path, S_ISDIR(info.st_mode) ? DescribeError(EISDIR)
                                                           : DescribeNonRegular(info.st_mode) + L"; it is left alone");
        return false;
    }
    std::filesystem::path target = path;
    int nError = 0;
    if (!FollowLinks(target, nError))
    {
        strError = CannotWrite(path, DescribeError(nError));
        return false;
    }
    return ReplaceAtomically(target, bExists ? &info : nullptr, strBytes, strError);
}
