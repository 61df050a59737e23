// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>
#include <sys/types.h>

// A file opened for reading only. Closed by Close or at destruction. Unlike MFC's CFile
// it has no open flags, seeking or writing, and Open reports why it failed as a text
// instead of a CFileException.
class CFile
{
public:
    CFile() = default;
    CFile(const CFile&) = delete;
    CFile& operator=(const CFile&) = delete;
    ~CFile();

    // Opens the regular file at path, the path's bytes as the system takes them.
    // Never blocks: a named pipe or a device is refused, not read. On failure returns
    // false and sets strError to a text that names the cause.
    bool Open(const std::filesystem::path& path, std::wstring& strError);

    // Reads up to nCount bytes into pBuffer; returns the count read, 0 at the end of
    // the file or on a read error.
    std::size_t Read(void* pBuffer, std::size_t nCount);

    void Close();

private:
    int m_hFile = -1;
};

// Standard input, which may be a pipe or a terminal, read to its end a piece at a time,
// each read's bytes handed to consume; false with strError set when it cannot be read.
bool ReadStandardInput(const std::function<void(const char* pBytes, std::size_t nCount)>& consume,
                       std::wstring& strError);
// The whole of standard input, as above.
bool ReadStandardInput(std::string& strBytes, std::wstring& strError);

// A path as a person reads it: its bytes as UTF-8, a byte that is no part of UTF-8 as
// its Windows-1252 character. For messages only; files are opened by the path itself.
std::wstring DisplayPath(const std::filesystem::path& path);

// The system's text for an error number.
std::wstring DescribeError(int nError);
// What a path that is no regular file leads to: "not a regular file but a named pipe".
std::wstring DescribeNonRegular(mode_t nMode);
