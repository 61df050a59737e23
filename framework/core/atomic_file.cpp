// SPDX-License-Identifier: MIT
#include "core/atomic_file.h"

#include "core/file.h"

#include <cerrno>
#include <climits>
#include <cstring>
#include <fcntl.h>
#include <set>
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

// A file written whole beside its target, not yet renamed over it.
struct SPendingFile
{
    std::filesystem::path target;
    std::string strTemporary;
};

// Writes the bytes beside the target, on the disk when bSync; false with strError set,
// and nothing left behind, on failure.
bool WriteBeside(const std::filesystem::path& target, const struct stat* pExisting, std::string_view strBytes, bool bSync,
                 SPendingFile& pending, std::wstring& strError)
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
    bool bDone = succeeded(::fchmod(fd, nMode) == 0) && WriteAll(fd, strBytes, nError) &&
                 (!bSync || succeeded(::fsync(fd) == 0));
    bDone = succeeded(::close(fd) == 0) && bDone;
    if (!bDone)
    {
        ::unlink(strTemporary.c_str());
        strError = CannotWrite(target, DescribeError(nError));
        return false;
    }
    pending = SPendingFile{target, strTemporary};
    return true;
}

bool RenameOver(const SPendingFile& pending, std::wstring& strError)
{
    if (std::rename(pending.strTemporary.c_str(), pending.target.c_str()) == 0)
        return true;
    const int nError = errno;
    ::unlink(pending.strTemporary.c_str());
    strError = CannotWrite(pending.target, DescribeError(nError));
    return false;
}

// The renames in a directory on the disk too; a directory that cannot be synced still has them.
void SyncDirectory(const std::filesystem::path& directory)
{
    if (const int fdDirectory = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); fdDirectory >= 0)
    {
        static_cast<void>(::fsync(fdDirectory));
        ::close(fdDirectory);
    }
}

// Written whole beside the target, on the disk, then renamed over it.
bool ReplaceAtomically(const std::filesystem::path& target, const struct stat* pExisting, std::string_view strBytes,
                       std::wstring& strError)
{
    SPendingFile pending;
    if (!WriteBeside(target, pExisting, strBytes, true, pending, strError) || !RenameOver(pending, strError))
        return false;
    SyncDirectory(DirectoryOf(target));
    return true;
}

// Where the bytes for path go: a stream written through (bStream), or a regular file
// target (links followed) that is replaced, with its old state in info when bExists.
bool ResolveTarget(const std::filesystem::path& path, struct stat& info, bool& bExists, bool& bStream,
                   std::filesystem::path& target, std::wstring& strError)
{
    if (path.empty())
    {
        strError = L"no output file given";
        return false;
    }
    bExists = ::stat(path.c_str(), &info) == 0;
    if (!bExists && errno != ENOENT)
    {
        strError = CannotWrite(path, DescribeError(errno));
        return false;
    }
    bStream = bExists && IsStream(info);
    if (bExists && !bStream && !S_ISREG(info.st_mode))
    {
        strError = CannotWrite(path, S_ISDIR(info.st_mode) ? DescribeError(EISDIR)
                                                           : DescribeNonRegular(info.st_mode) + L"; it is left alone");
        return false;
    }
    target = path;
    int nError = 0;
    if (!bStream && !FollowLinks(target, nError))
    {
        strError = CannotWrite(path, DescribeError(nError));
        return false;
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
    struct stat info{};
    bool bExists = false;
    bool bStream = false;
    std::filesystem::path target;
    if (!ResolveTarget(path, info, bExists, bStream, target, strError))
        return false;
    if (bStream)
        return WriteThrough(path, strBytes, strError);
    return ReplaceAtomically(target, bExists ? &info : nullptr, strBytes, strError);
}

bool WriteFilesAtomically(const std::vector<SFileBytes>& files, std::wstring& strError)
{
    std::vector<SPendingFile> pending;
    std::vector<const SFileBytes*> streams;
    const auto abandon = [&pending]
    {
        for (const SPendingFile& file : pending)
            ::unlink(file.strTemporary.c_str());
        return false;
    };
    for (const SFileBytes& file : files)
    {
        struct stat info{};
        bool bExists = false;
        bool bStream = false;
        std::filesystem::path target;
        if (!ResolveTarget(file.path, info, bExists, bStream, target, strError))
            return abandon();
        if (bStream)
        {
            streams.push_back(&file);
            continue;
        }
        SPendingFile written;
        if (!WriteBeside(target, bExists ? &info : nullptr, file.strBytes, false, written, strError))
            return abandon();
        pending.push_back(written);
    }
    // Every file on the disk with one flush of each file system they are on, before any
    // replaces its target.
    std::set<dev_t> synced;
    for (const SPendingFile& file : pending)
    {
        struct stat info{};
        if (::stat(file.strTemporary.c_str(), &info) != 0 || !synced.insert(info.st_dev).second)
            continue;
        const int fd = ::open(file.strTemporary.c_str(), O_RDONLY | O_CLOEXEC);
        const bool bSynced = fd >= 0 && ::syncfs(fd) == 0;
        const int nError = errno;
        if (fd >= 0)
            ::close(fd);
        if (!bSynced)
        {
            strError = CannotWrite(file.target, DescribeError(nError));
            return abandon();
        }
    }
    std::set<std::filesystem::path> directories;
    for (std::size_t i = 0; i < pending.size(); ++i)
    {
        if (!RenameOver(pending[i], strError))
        {
            for (std::size_t j = i + 1; j < pending.size(); ++j)
                ::unlink(pending[j].strTemporary.c_str());
            return false;
        }
        directories.insert(DirectoryOf(pending[i].target));
    }
    for (const std::filesystem::path& directory : directories)
        SyncDirectory(directory);
    for (const SFileBytes* pFile : streams)
        if (!WriteThrough(pFile->path, pFile->strBytes, strError))
            return false;
    return true;
}
