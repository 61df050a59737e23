// SPDX-License-Identifier: MIT
#pragma once

#include "chordpro_chord.h"

#include <string>
#include <string_view>
#include <vector>

// Reads the {define} and {chord} directives of ChordPro files into chord book lines.
// Every other line is passed over. A directive that is malformed, or that the chord book
// cannot hold as it stands, is refused with one message naming the file and line, and
// reading goes on with the next line.
class CChordProImport
{
public:
    // Reads one file's text (UTF-8; other bytes as Windows-1252). strFileName names the
    // file in the messages. Several files may be read one after the other.
    void Read(std::string_view strText, const std::wstring& strFileName);
    // Reads the file at strPath, by the path's own bytes; false with strError set when it
    // cannot be read.
    bool ReadFile(const std::string& strPath, std::wstring& strError);

    // Chord book lines, "root;name;position;frets from the low E string", in file order.
    const std::vector<std::wstring>& GetLines() const { return m_lines; }
    // One message per refused directive: "FILE:LINE: why".
    const std::vector<std::wstring>& GetErrors() const { return m_errors; }
    int GetReadCount() const { return static_cast<int>(m_lines.size()); }
    int GetRefusedCount() const { return static_cast<int>(m_errors.size()); }
    // "12 chords read, 1 refused".
    std::wstring GetSummary() const;

    // The chord book file (UTF-8) of the lines read, ready for CChordLibrary.
    std::string GetBookText() const;
    // Writes GetBookText() to strPath atomically: the old file stays until the new one
    // is whole. False with strError set.
    bool WriteBook(const std::wstring& strPath, std::wstring& strError) const;

    // The chord book line for one definition, or false with strWhy set when the book
    // cannot hold it as it stands. Applies no limit on roots or chords.
    static bool ToBookLine(const SChordProChord& chord, std::wstring& strLine, std::wstring& strRoot,
                           std::wstring& strWhy);

private:
    bool Accept(const SChordProChord& chord, std::wstring& strWhy);

    std::vector<std::wstring> m_lines;
    std::vector<std::wstring> m_errors;
    std::vector<std::wstring> m_roots;
    std::vector<int> m_rootCounts;
};

// What one line of a ChordPro file is to the import.
enum class EChordProLine
{
    Other,     // not a {define} or {chord} directive: passed over
    Chord,     // a chord definition, stored in chord
    Malformed, // a {define} or {chord} directive that cannot be read; strWhy says why
};

EChordProLine ParseChordProLine(std::wstring_view strLine, SChordProChord& chord, std::wstring& strWhy);
