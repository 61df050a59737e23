// SPDX-License-Identifier: MIT
// The output writer against what a path can lead to: a file, a link, a device, a pipe,
// a socket, a full disk, a name of the longest length.
#include "core/atomic_file.h"

#include "core/memory_file.h"
#include "core/text_converter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <sstream>
#include <sys/mount.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <thread>
#include <unistd.h>

namespace
{

namespace fs = std::filesystem;

std::string ReadAll(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void WriteFile(const fs::path& path, const std::string& strText)
{
    std::ofstream(path, std::ios::binary) << strText;
}

class AtomicFileTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        std::string strPattern = (fs::temp_directory_path() / "velantro-atomic-file-test-XXXXXX").native();
        ASSERT_NE(::mkdtemp(strPattern.data()), nullptr);
        m_dir = strPattern;
    }
    void TearDown() override
    {
        if (m_bMounted)
            ::umount(m_dir.c_str());
        std::error_code error;
        fs::remove_all(m_dir, error);
    }

    // Writes and expects success; the error text otherwise.
    static void ExpectWritten(const fs::path& path, const std::string& strBytes)
    {
        std::wstring strError;
        EXPECT_TRUE(WriteFileAtomically(path, strBytes, strError)) << WideToUtf8(strError);
    }
    // Writes and expects a failure that names the path.
    static void ExpectRefused(const fs::path& path, const std::string& strWhy)
    {
        std::wstring strError;
        EXPECT_FALSE(WriteFileAtomically(path, "new", strError)) << path;
        const std::string strText = WideToUtf8(strError);
        EXPECT_NE(strText.find(path.filename().native()), std::string::npos) << strText;
        EXPECT_NE(strText.find(strWhy), std::string::npos) << strText;
    }
    // Nothing but the names given is left in the directory: no temporary file.
    void ExpectOnly(std::vector<std::string> names) const
    {
        std::vector<std::string> found;
        for (const auto& entry : fs::directory_iterator(m_dir))
            found.push_back(entry.path().filename().native());
        std::sort(found.begin(), found.end());
        std::sort(names.begin(), names.end());
        EXPECT_EQ(found, names);
    }

    fs::path m_dir;
    bool m_bMounted = false;
};

TEST_F(AtomicFileTest, ANewFileGetsTheBytesAndTheUsersMode)
{
    const mode_t nMask = ::umask(022);
    ExpectWritten(m_dir / "new.txt", "hello\n");
    ::umask(nMask);
    EXPECT_EQ(ReadAll(m_dir / "new.txt"), "hello\n");
    EXPECT_EQ(fs::status(m_dir / "new.txt").permissions(), fs::perms(0644));
    ExpectOnly({"new.txt"});
}

TEST_F(AtomicFileTest, AnExistingFileKeepsItsModeAndOwner)
{
    const fs::path file = m_dir / "private.txt";
    WriteFile(file, "old");
    ASSERT_EQ(::chmod(file.c_str(), 0600), 0);
    const bool bRoot = ::geteuid() == 0;
    if (bRoot)
    {
        ASSERT_EQ(::chown(file.c_str(), 4321, 4322), 0);
    }
    ExpectWritten(file, "new");
    EXPECT_EQ(ReadAll(file), "new");
    struct stat info{};
    ASSERT_EQ(::stat(file.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0600u);
    if (bRoot)
    {
        EXPECT_EQ(info.st_uid, 4321u);
        EXPECT_EQ(info.st_gid, 4322u);
    }
    ExpectOnly({"private.txt"});
}

TEST_F(AtomicFileTest, ALinkIsFollowedAndItsTargetReplaced)
{
    fs::create_directory(m_dir / "real");
    WriteFile(m_dir / "real" / "book.txt", "old");
    fs::create_symlink("real/book.txt", m_dir / "link.txt");
    fs::create_symlink("link.txt", m_dir / "link-to-link.txt");
    ExpectWritten(m_dir / "link-to-link.txt", "new");
    EXPECT_TRUE(fs::is_symlink(m_dir / "link.txt"));
    EXPECT_TRUE(fs::is_symlink(m_dir / "link-to-link.txt"));
    EXPECT_EQ(ReadAll(m_dir / "real" / "book.txt"), "new");

    // A link to nothing yet makes the file it names.
    fs::create_symlink("real/later.txt", m_dir / "dangling.txt");
    ExpectWritten(m_dir / "dangling.txt", "made");
    EXPECT_TRUE(fs::is_symlink(m_dir / "dangling.txt"));
    EXPECT_EQ(ReadAll(m_dir / "real" / "later.txt"), "made");
}

TEST_F(AtomicFileTest, ALoopOfLinksIsRefused)
{
    fs::create_symlink("b", m_dir / "a");
    fs::create_symlink("a", m_dir / "b");
    ExpectRefused(m_dir / "a", "symbolic links");
    EXPECT_TRUE(fs::is_symlink(m_dir / "a"));
}

TEST_F(AtomicFileTest, ANamedPipeIsWrittenThroughAndStaysAPipe)
{
    const fs::path pipe = m_dir / "pipe";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    std::string strRead;
    std::thread reader([&] { strRead = ReadAll(pipe); });
    ExpectWritten(pipe, "through the pipe");
    reader.join();
    EXPECT_EQ(strRead, "through the pipe");
    EXPECT_TRUE(fs::is_fifo(pipe));
    ExpectOnly({"pipe"});
}

TEST_F(AtomicFileTest, ACharacterDeviceIsWrittenThroughAndStaysADevice)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "making a device node needs root";
    // A private null device: what a rename would have replaced.
    const fs::path device = m_dir / "null";
    ASSERT_EQ(::mknod(device.c_str(), S_IFCHR | 0666, makedev(1, 3)), 0);
    ExpectWritten(device, "into nothing");
    EXPECT_TRUE(fs::is_character_file(device));
    EXPECT_TRUE(IsWrittenThrough(device));
    ExpectOnly({"null"});
}

TEST_F(AtomicFileTest, AFullDeviceIsAFailureAndStaysADevice)
{
    if (!fs::is_character_file("/dev/full"))
        GTEST_SKIP() << "no /dev/full";
    ExpectRefused("/dev/full", "No space left on device");
    EXPECT_TRUE(fs::is_character_file("/dev/full"));
}

struct CNodeCase
{
    const char* pszName;
    mode_t nType; // S_IFBLK, S_IFSOCK or S_IFDIR
    const char* pszWhy;
};

void PrintTo(const CNodeCase& node, std::ostream* pOut)
{
    *pOut << node.pszName;
}

class AtomicFileNodeTest : public AtomicFileTest, public ::testing::WithParamInterface<CNodeCase>
{
};

TEST_P(AtomicFileNodeTest, WhatIsNoFileDeviceOrPipeIsRefusedAndLeftAlone)
{
    const CNodeCase& node = GetParam();
    const fs::path path = m_dir / node.pszName;
    if (node.nType == S_IFBLK)
    {
        if (::geteuid() != 0)
            GTEST_SKIP() << "making a device node needs root";
        ASSERT_EQ(::mknod(path.c_str(), S_IFBLK | 0600, makedev(7, 200)), 0);
    }
    else if (node.nType == S_IFSOCK)
    {
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        ASSERT_LT(path.native().size(), sizeof address.sun_path);
        std::copy(path.native().begin(), path.native().end(), address.sun_path);
        ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
        ::close(fd);
    }
    else
        fs::create_directory(path);
    ExpectRefused(path, node.pszWhy);
    struct stat info{};
    ASSERT_EQ(::lstat(path.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & S_IFMT, node.nType);
    ExpectOnly({node.pszName});
}

INSTANTIATE_TEST_SUITE_P(Nodes, AtomicFileNodeTest,
                         ::testing::Values(CNodeCase{"block", S_IFBLK, "block device"},
                                           CNodeCase{"socket", S_IFSOCK, "socket"},
                                           CNodeCase{"directory", S_IFDIR, "Is a directory"}),
                         [](const ::testing::TestParamInfo<CNodeCase>& info) { return std::string(info.param.pszName); });

TEST_F(AtomicFileTest, AFullDiskFailsAndLeavesTheOldFileAsItWas)
{
    if (::geteuid() != 0 || ::mount("tmpfs", m_dir.c_str(), "tmpfs", 0, "size=64k") != 0)
        GTEST_SKIP() << "mounting a small tmpfs needs root";
    m_bMounted = true;
    const fs::path file = m_dir / "picture.png";
    WriteFile(file, "the good old picture");
    // Fill the disk, then write more than fits.
    WriteFile(m_dir / "filler", std::string(256 * 1024, 'x'));
    ASSERT_LT(fs::file_size(m_dir / "filler"), 256u * 1024);
    std::wstring strError;
    EXPECT_FALSE(WriteFileAtomically(file, std::string(32 * 1024, 'y'), strError));
    EXPECT_NE(WideToUtf8(strError).find("No space left on device"), std::string::npos) << WideToUtf8(strError);
    EXPECT_EQ(ReadAll(file), "the good old picture");
    ExpectOnly({"filler", "picture.png"});
}

// Several files at once: all of them written, or on a failure before the renames none
// replaced and no temporary left; a pipe among them written through.
TEST_F(AtomicFileTest, SeveralFilesAreAllWrittenOrNoneReplaced)
{
    WriteFile(m_dir / "old.svg", "the old picture");
    ASSERT_EQ(::mkfifo((m_dir / "pipe").c_str(), 0600), 0);
    std::string strRead;
    std::thread reader([&] { strRead = ReadAll(m_dir / "pipe"); });
    std::wstring strError;
    EXPECT_TRUE(WriteFilesAtomically({{m_dir / "a.svg", "first"}, {m_dir / "old.svg", "second"}, {m_dir / "pipe", "third"}},
                                     strError))
        << WideToUtf8(strError);
    reader.join();
    EXPECT_EQ(ReadAll(m_dir / "a.svg"), "first");
    EXPECT_EQ(ReadAll(m_dir / "old.svg"), "second");
    EXPECT_EQ(strRead, "third");
    ExpectOnly({"a.svg", "old.svg", "pipe"});

    fs::create_directory(m_dir / "dir.svg");
    EXPECT_FALSE(WriteFilesAtomically({{m_dir / "a.svg", "new"}, {m_dir / "old.svg", "new"}, {m_dir / "dir.svg", "new"}},
                                      strError));
    EXPECT_NE(WideToUtf8(strError).find("dir.svg"), std::string::npos) << WideToUtf8(strError);
    EXPECT_EQ(ReadAll(m_dir / "a.svg"), "first");
    EXPECT_EQ(ReadAll(m_dir / "old.svg"), "second");
    ExpectOnly({"a.svg", "dir.svg", "old.svg", "pipe"});
}

TEST_F(AtomicFileTest, TheLongestNameFits)
{
    for (const std::size_t nLength : {248u, 251u, 255u})
    {
        const fs::path file = m_dir / std::string(nLength, 'n');
        ExpectWritten(file, "first");
        ExpectWritten(file, "second");
        EXPECT_EQ(ReadAll(file), "second") << nLength;
        ExpectOnly({file.filename().native()});
        fs::remove(file);
    }
}

TEST_F(AtomicFileTest, ANameOfNoEncodingIsWrittenByItsBytes)
{
    const fs::path directory = m_dir / "caf\xe9";
    fs::create_directory(directory);
    ExpectWritten(directory / "b\xe9.txt", "bytes");
    EXPECT_EQ(ReadAll(directory / "b\xe9.txt"), "bytes");
    // Shown as the Windows-1252 characters the bytes would be.
    std::wstring strError;
    EXPECT_FALSE(WriteFileAtomically(directory / "missing" / "x.txt", "", strError));
    EXPECT_NE(strError.find(L"caf\u00E9/missing/x.txt"), std::wstring::npos) << WideToUtf8(strError);
}

TEST(MemoryFile, WhatIsWrittenByItsPathIsReadBack)
{
    CMemoryFile file;
    ASSERT_TRUE(file.IsOk()) << WideToUtf8(file.GetError());
    ASSERT_TRUE(file.Write("first, longer text"));
    EXPECT_EQ(file.Read(), "first, longer text");
    WriteFile(file.GetPath(), "by the path");
    EXPECT_EQ(file.Read(), "by the path");
    EXPECT_EQ(ReadAll(file.GetPath()), "by the path");
}

} // namespace
