// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <string>

class CChord;

// Every chord of the chord book file "velantro.txt", filed by root: roots in the
// order of their first line, the entries of each root in file order. The tables have
// fixed capacity and lie inside the object, which is large: allocate it with new.
class CChordLibrary
{
public:
    static constexpr int MAX_ROOTS = 20;
    static constexpr int MAX_CHORDS_PER_ROOT = 2000;

    // Loads the chord book that lies beside the running executable.
    CChordLibrary();
    // Loads the chord book at strPath, given as the system's bytes.
    explicit CChordLibrary(const std::string& strPath);
    // Loads the chord book at strPath, given as wide text (opened as UTF-8).
    explicit CChordLibrary(const std::wstring& strPath);
    CChordLibrary(const CChordLibrary&) = delete;
    CChordLibrary& operator=(const CChordLibrary&) = delete;
    virtual ~CChordLibrary();

    // The chord book's path for an executable's path: its directory part, up to the
    // last '/' or backslash, followed by "velantro.txt".
    static std::wstring GetLibraryPath(const std::wstring& strExecutablePath);
    static std::string GetLibraryPath(const std::string& strExecutablePath);

    int FindRoot(const std::wstring& strRoot) const;
    int GetRootCount() const;
    std::wstring GetRootName(int nIndex) const;
    int GetChordCount(const std::wstring& strRoot) const;
    std::wstring GetChordName(const std::wstring& strRoot, int nIndex) const;
    // The entry stays owned by the library and lives as long as it does.
    CChord* GetChord(const std::wstring& strRoot, int nIndex) const;
    // The text of the last message box that loading showed, the empty text when the
    // file was read without a problem.
    const std::wstring& GetLoadError() const { return m_strLoadError; }

private:
    void Load(const std::string& strPath);
    // Shows a load problem to the user and keeps it for GetLoadError.
    void ReportLoadProblem(const std::wstring& strText);
    int AddRoot(const std::wstring& strRoot);
    CChord* Find(const std::wstring& strRoot, int nIndex) const;

    std::int32_t m_nRootCount = 0;
    std::wstring m_strRoot[MAX_ROOTS];
    std::int32_t m_nChordCount[MAX_ROOTS] = {};
    CChord* m_pChord[MAX_ROOTS][MAX_CHORDS_PER_ROOT] = {};
    std::wstring m_strLoadError;
};
