// SPDX-License-Identifier: MIT
#pragma once

#include "chordpro_chord.h"

#include <string>
#include <string_view>
#include <vector>

// Reads the {define} and {chord} directives of ChordPro files into chord book lines.
// Every other line is passed over. A directive that is malformed, or that the chord book
// cannot hold, is refused with one message naming the file and line, and reading goes on
// with the next line. What is read is what the window will keep: the book written holds
// each root's chords together, so that the loader reads it whole.
class CChordProImport
{
public:
    // Reads one file's bytes: UTF-8 (other bytes as Windows-1252), or UTF-16 by its
    // byte-order mark or its zero bytes; lines end with a line feed, a carriage return or
    // both, and a backslash at the end of a line continues it on the next. strFileName
    // names the file in the messages. Several files may be read one after the other.
    void Read(std::string_view strBytes, const std::wstring& strFileName);
    // Reads the file at strPath, by the path's own bytes, a piece at a time; false with
    // strError set when it cannot be read.
    bool ReadFile(const std::string& strPath, std::wstring& strError);
    // Reads standard input the same way, a piece at a time, named strFileName in the
    // messages; false with strError set when it cannot be read.
    bool ReadStandardStream(const std::wstring& strFileName, std::wstring& strError);

    // Chord book lines, "root;name;position;frets from the low E string": the roots in
    // the order of their first chord, each root's chords in file order.
    std::vector<std::wstring> GetLines() const;
    // One message per refused directive: "FILE:LINE: why".
    const std::vector<std::wstring>& GetErrors() const { return m_errors; }
    // One message per definition for another instrument, passed over: "FILE:LINE: why".
    const std::vector<std::wstring>& GetNotices() const { return m_notices; }
    int GetReadCount() const { return m_nRead; }
    int GetRefusedCount() const { return static_cast<int>(m_errors.size()); }
    // "12 chords read, 1 refused", and ", 2 for other instruments passed over" when some were.
    std::wstring GetSummary() const;

    // The chord book file (UTF-8) of the lines read, ready for CChordLibrary.
    std::string GetBookText() const;
    // Writes GetBookText() to strPath atomically: the old file stays until the new one
    // is whole. False with strError set.
    bool WriteBook(const std::wstring& strPath, std::wstring& strError) const;

    // The chord book line for one definition, or false with strWhy set when the book
    // cannot hold it. Applies no limit on roots or chords.
    static bool ToBookLine(const SChordProChord& chord, std::wstring& strLine, std::wstring& strRoot,
                           std::wstring& strWhy);

private:
    class CLineReader;
    struct SRoot
    {
        std::wstring m_strName;
        std::vector<std::wstring> m_lines;
    };

    void ReadLine(std::wstring_view strLine, const std::wstring& strPlace);
    bool Accept(const SChordProChord& chord, std::wstring& strWhy);

    std::vector<SRoot> m_roots;
    int m_nRead = 0;
    std::vector<std::wstring> m_errors;
    std::vector<std::wstring> m_notices;
};

// What one line of a ChordPro file is to the import.
enum class EChordProLine
{
    Other,           // not a {define} or {chord} directive: passed over
    Chord,           // a chord definition, stored in chord
    Malformed,       // a {define} or {chord} directive that cannot be read; strWhy says why
    OtherInstrument, // a definition for another instrument than the guitar; strWhy names it
};

EChordProLine ParseChordProLine(std::wstring_view strLine, SChordProChord& chord, std::wstring& strWhy);
