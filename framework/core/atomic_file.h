// SPDX-License-Identifier: MIT
#pragma once

#include <string>

// A file written whole or not at all: the content goes to a temporary file beside the
// target, which replaces the target only on Commit. Without a commit the temporary file
// is removed, so a failed write leaves nothing behind and the old file as it was. Writers
// that want a path of their own (an image or sound library) write to GetTemporaryPath().
// Paths are the file system's bytes.
class CAtomicFile
{
public:
    explicit CAtomicFile(std::string strTarget);
    ~CAtomicFile();
    CAtomicFile(const CAtomicFile&) = delete;
    CAtomicFile& operator=(const CAtomicFile&) = delete;

    // Creates the temporary file; an error text naming the target when it cannot.
    std::string Open();
    // Where to write until the commit.
    const std::string& GetTemporaryPath() const { return m_strTemporary; }
    // Puts the temporary file on the disk and renames it to the target; an error text
    // when it cannot.
    std::string Commit();

private:
    std::string m_strTarget;
    std::string m_strTemporary;
    bool m_bCommitted = false;
};

// "cannot write \"path\": reason" for the error number of a failed call.
std::string CannotWrite(const std::string& strPath, int nError);

// Writes the bytes through a CAtomicFile: readers see either the old file or the whole
// new one, never a part. False with strError set (and strPath untouched) on failure.
bool WriteFileAtomically(const std::wstring& strPath, const std::string& strBytes, std::wstring& strError);
