// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <string>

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

    // Opens the regular file at strPath, the path's bytes as the system takes them.
    // Never blocks: a named pipe or a device is refused, not read. On failure returns
    // false and sets strError to a text that names the cause.
    bool Open(const std::string& strPath, std::wstring& strError);

    // Reads up to nCount bytes into pBuffer; returns the count read, 0 at the end of
    // the file or on a read error.
    std::size_t Read(void* pBuffer, std::size_t nCount);

    void Close();

private:
    int m_hFile = -1;
};
