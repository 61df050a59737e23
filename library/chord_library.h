// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

#include "chord.h"

// What became of reading a chord book.
enum class EChordBookLoad
{
    Read,         // read up to where the reading stops; lines may have been refused
    NotOpened,    // the file could not be opened: the library stays empty
    NoChordLines, // the file is not empty but files no chord
};

// Where the reading of a chord book stopped.
enum class EChordBookStop
{
    EndOfText,   // at the end of the file
    EmptyLine,   // at an empty line (a line feed alone), which ends the reading
    UnendedLine, // at a last chord line that has no line feed after it: it is dropped
};

// How loading a chord book went, for the program to tell its user as it sees fit.
struct CChordBookLoad
{
    EChordBookLoad eResult = EChordBookLoad::Read;
    std::filesystem::path path;
    // Why the file was not opened, or why it files no chord; empty otherwise.
    std::wstring strReason;
    // Chord lines refused for want of room, for their root or under it, or for being longer
    // than kMaxTextLineLength.
    long nRefused = 0;
    // The first refused line: its number (from 1), its text and why it was refused.
    std::size_t nFirstRefusedLine = 0;
    std::wstring strFirstRefused;
    std::wstring strRefusal;
    EChordBookStop eStop = EChordBookStop::EndOfText;
    // The line (from 1) that the reading stopped at; 0 at the end of the file.
    std::size_t nStopLine = 0;
};

// Every chord of the chord book file "velantro.txt", filed by root: roots in the
// order of their first line, the entries of each root in file order. The tables have
// fixed capacity and lie inside the object, which is large: allocate it with new.
class CChordLibrary
{
public:
    static constexpr int MAX_ROOTS = 20;
    static constexpr int MAX_CHORDS_PER_ROOT = 2000;

    // An empty library, for Load.
    CChordLibrary();
    // Loads the chord book at path without telling how that went: for a book known to be
    // sound, such as one that a tool or a test has just written.
    explicit CChordLibrary(const std::filesystem::path& path);
    CChordLibrary(const CChordLibrary&) = delete;
    CChordLibrary& operator=(const CChordLibrary&) = delete;
    virtual ~CChordLibrary();

    // Replaces the library's chords with those of the chord book at path, opened by the
    // path's own bytes, and tells how that went. Shows nothing. A book of an instrument
    // other than the six-string guitar gives its string count.
    CChordBookLoad Load(const std::filesystem::path& path, int nStringCount = CChord::kStringCount);

    // The chord book's path for an executable's path: its directory part, up to the
    // last '/' or backslash, followed by "velantro.txt".
    static std::filesystem::path GetLibraryPath(const std::filesystem::path& executablePath);
    // The chord book beside the running executable.
    static std::filesystem::path GetDefaultPath();

    int FindRoot(const std::wstring& strRoot) const;
    int GetRootCount() const;
    std::wstring GetRootName(int nIndex) const;
    int GetChordCount(const std::wstring& strRoot) const;
    std::wstring GetChordName(const std::wstring& strRoot, int nIndex) const;
    // The entry stays owned by the library and lives as long as it does.
    CChord* GetChord(const std::wstring& strRoot, int nIndex) const;

private:
    // Destroys every entry, the last root's first, each root's last entry first.
    void Clear();
    int AddRoot(const std::wstring& strRoot);
    CChord* Find(const std::wstring& strRoot, int nIndex) const;

    std::int32_t m_nRootCount = 0;
    std::wstring m_strRoot[MAX_ROOTS];
    std::int32_t m_nChordCount[MAX_ROOTS] = {};
    CChord* m_pChord[MAX_ROOTS][MAX_CHORDS_PER_ROOT] = {};
};
