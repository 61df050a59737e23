// SPDX-License-Identifier: MIT
#pragma once

#include <string>

// A file written whole or not at all: the content goes to a temporary file beside the
// target, which replaces the target only on Commit. Without a commit the temporary
// file is removed, so a failed write leaves nothing behind.
class COutputFile
{
public:
    explicit COutputFile(std::string strTarget);
    ~COutputFile();
    COutputFile(const COutputFile&) = delete;
    COutputFile& operator=(const COutputFile&) = delete;

    // Creates the temporary file; an error text naming the target when it cannot.
    std::string Open();
    // Where to write until the commit.
    const std::string& GetTemporaryPath() const { return m_strTemporary; }
    // Renames the temporary file to the target; an error text when it cannot.
    std::string Commit();

private:
    std::string m_strTarget;
    std::string m_strTemporary;
    bool m_bCommitted = false;
};

// "cannot write \"path\": reason" for the error number of a failed call.
std::string CannotWrite(const std::string& strPath, int nError);
