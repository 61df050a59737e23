// SPDX-License-Identifier: MIT
// The loader's memory while it reads: it holds the line in progress, not the file.
// Every allocation of this program is counted, so it runs alone.
#include "chord_library.h"

#include "message_recorder.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <malloc.h>
#include <new>
#include <string>
#include <unistd.h>

namespace
{

std::atomic<std::size_t> g_nLive{0};
std::atomic<std::size_t> g_nPeak{0};

void* Allocate(std::size_t nSize)
{
    void* p = std::malloc(nSize ? nSize : 1);
    if (!p)
        throw std::bad_alloc();
    const std::size_t nLive = g_nLive += malloc_usable_size(p);
    for (std::size_t nPeak = g_nPeak; nLive > nPeak && !g_nPeak.compare_exchange_weak(nPeak, nLive);)
    {
    }
    return p;
}

void Release(void* p)
{
    if (!p)
        return;
    g_nLive -= malloc_usable_size(p);
    std::free(p);
}

} // namespace

void* operator new(std::size_t nSize)
{
    return Allocate(nSize);
}
void* operator new[](std::size_t nSize)
{
    return Allocate(nSize);
}
void operator delete(void* p) noexcept
{
    Release(p);
}
void operator delete[](void* p) noexcept
{
    Release(p);
}
void operator delete(void* p, std::size_t) noexcept
{
    Release(p);
}
void operator delete[](void* p, std::size_t) noexcept
{
    Release(p);
}

namespace
{

TEST(ChordLibraryMemoryTest, CommentsAreNotHeldWhileLoading)
{
    char pattern[] = "/tmp/velantro-memory-XXXXXX";
    const int hFile = mkstemp(pattern);
    ASSERT_GE(hFile, 0);
    close(hFile);
    constexpr std::size_t kBytes = 16u << 20;
    {
        std::ofstream file(pattern, std::ios::binary);
        const std::string strComment = "# " + std::string(77, '-') + "\r\n";
        for (std::size_t n = 0; n < kBytes; n += strComment.size())
            file << strComment;
        file << "C;C;0;-1,3,2,0,1,0\r\nG;G;0;3,2,0,0,0,3\r\n";
    }
    CMessageRecorder messages;
    const std::size_t nBefore = g_nLive;
    g_nPeak = nBefore;
    const std::string strPath = pattern;
    auto* pLibrary = new CChordLibrary(strPath);
    const std::size_t nGrowth = g_nPeak - nBefore;
    std::remove(pattern);

    EXPECT_EQ(pLibrary->GetRootCount(), 2);
    EXPECT_TRUE(messages.Texts().empty());
    // The library object itself, two chords and a few reads' worth of text.
    EXPECT_LT(nGrowth, sizeof(CChordLibrary) + (256u << 10)) << nGrowth << " bytes at the peak";
    delete pLibrary;
}

// A chord line of 16 MiB, such as a file without line feeds: refused, never held whole.
TEST(ChordLibraryMemoryTest, ALineOverTheLimitIsNotHeld)
{
    char pattern[] = "/tmp/velantro-memory-XXXXXX";
    const int hFile = mkstemp(pattern);
    ASSERT_GE(hFile, 0);
    close(hFile);
    {
        std::ofstream file(pattern, std::ios::binary);
        file << "C;C;0;-1,3,2,0,1,0\nA;A;0;" << std::string(16u << 20, '0') << "\nG;G;0;3,2,0,0,0,3\n";
    }
    const std::size_t nBefore = g_nLive;
    g_nPeak = nBefore;
    auto* pLibrary = new CChordLibrary();
    const CChordBookLoad load = pLibrary->Load(pattern);
    const std::size_t nGrowth = g_nPeak - nBefore;
    std::remove(pattern);

    EXPECT_EQ(pLibrary->GetRootCount(), 2);
    EXPECT_EQ(load.nRefused, 1);
    EXPECT_EQ(load.nFirstRefusedLine, 2u);
    EXPECT_EQ(load.strRefusal, L"longer than 65536 characters");
    EXPECT_EQ(load.strFirstRefused, L"A;A;0;" + std::wstring(34, L'0') + L"...");
    // The library, two chords and the longest line held, with room to grow: a sixteenth of
    // the line as the file holds it.
    EXPECT_LT(nGrowth, sizeof(CChordLibrary) + (1u << 20)) << nGrowth << " bytes at the peak";
    delete pLibrary;
}

} // namespace
