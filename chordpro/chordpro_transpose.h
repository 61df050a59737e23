// SPDX-License-Identifier: MIT
#pragma once

#include "note_names.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The bytes of the song at strPath, or of standard input for "-"; false with strError
// set, naming the file, when it cannot be read.
bool ReadSong(const std::string& strPath, std::string& strBytes, std::wstring& strError);

// A song's key: its tonic, spelled, and whether it is minor ("Bb", "Gm").
struct SSongKey
{
    theory::SNoteName m_tonic;
    bool m_bMinor = false;

    // "Bb", "Gm".
    std::wstring Text() const;
};

// Reads a key as songs write it: a note, then nothing for major or a minor suffix
// (m, min, -); "Bb", "F#m", "Ebmin". Empty when it is none.
std::optional<SSongKey> ParseSongKey(std::wstring_view strKey);

// The key nSemitones above, its tonic spelled with the fewer accidentals in its signature
// (Bb, not A#; F#m, not Gbm); of two as many, the chord book's root (F#, Eb).
SSongKey MoveKey(const SSongKey& key, int nSemitones);

// One thing a transposition left as it was, by the line it is on (counted from 1).
struct SChordProWarning
{
    int m_nLine = 0;
    std::wstring m_strText;
};

// A song moved to another key.
struct SChordProTransposition
{
    // The song's bytes with every chord rewritten and nothing else changed.
    std::string m_strSong;
    // The chords of the song's brackets as they now read, each once, in the order they
    // first appear.
    std::vector<std::wstring> m_chords;
    // Chords, keys and definitions that could not be moved, in line order.
    std::vector<SChordProWarning> m_warnings;
};

// The key of a ChordPro song: its first {key} (or {meta: key}), else the first chord
// in brackets, minor when that chord is. Empty when the song has neither, or when
// strError is set: the bytes are UTF-16, which transposition does not take.
std::optional<SSongKey> FindSongKey(std::string_view strSong, std::wstring& strError);

// Moves every chord of a ChordPro song (UTF-8, or 8-bit text) by nSemitones: chords in
// brackets, the names of {define} and {chord} and the keys of {key} and {meta: key}.
// Each root and bass is spelled for the key it lands in: the song's key moved, or
// pNewKey for the song's own key (FindSongKey) when given; a later {key} is moved by
// MoveKey. A chord's type stays as typed (Am7, CMaj7, C-7). A {define} whose shape
// holds no open string moves along the neck by its base-fret; one with open strings
// cannot move and is left as it was, with a warning. Every other byte stays: line ends,
// a byte-order mark, comments, annotations ([*Rit.]), other directives, and the tab,
// grid and notation sections. A bracket that holds no chord the table reads is left and
// warned of; N.C. stands for no chord and is left quietly.
// False with strError set when the song is UTF-16.
bool TransposeChordPro(std::string_view strSong, int nSemitones, const SSongKey* pNewKey,
                       SChordProTransposition& result, std::wstring& strError);
