// SPDX-License-Identifier: MIT
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

// A file in memory only, reachable by a path while the object lives: for a library that
// reads or writes by a file name alone, so that its bytes need no place on a disk and
// no name in the file system's encoding.
class CMemoryFile
{
public:
    CMemoryFile();
    ~CMemoryFile();
    CMemoryFile(const CMemoryFile&) = delete;
    CMemoryFile& operator=(const CMemoryFile&) = delete;

    // False when the system could make no such file; GetError says why.
    bool IsOk() const { return m_fd >= 0; }
    const std::wstring& GetError() const { return m_strError; }
    // A path that opens the file, for reading or writing, anew each time.
    std::filesystem::path GetPath() const;

    // Replaces the contents; false when they could not all be stored.
    bool Write(std::string_view strBytes);
    // The contents as they are now, whoever wrote them.
    std::string Read() const;

private:
    int m_fd = -1;
    std::wstring m_strError;
};
