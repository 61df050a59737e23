// SPDX-License-Identifier: MIT
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

// Writes the bytes to the file at path, the path being the system's own bytes, so that
// nothing is ever lost or half written:
// - a regular file, or no file yet: the bytes go to a temporary file beside it, are
//   checked to the last byte and put on the disk, and only then replace it. An existing
//   file keeps its mode, and its owner and group where the writer may set them.
// - a symbolic link: followed, and its target replaced the same way.
// - a character device or a named pipe (/dev/stdout, /dev/null, a FIFO): written
//   straight through, since a rename would put a file in the node's place.
// - anything else (a directory, a block device, a socket): refused.
// False with strError set, naming the path and why, on any failure; the old file is
// then as it was.
bool WriteFileAtomically(const std::filesystem::path& path, std::string_view strBytes, std::wstring& strError);

// One file of WriteFilesAtomically: where, and its bytes.
struct SFileBytes
{
    std::filesystem::path path;
    std::string_view strBytes;
};

// Writes several files as WriteFileAtomically writes each, with one flush to the disk for
// them all: every file is written whole beside its target and put on the disk before any
// replaces its target, so a failure up to then leaves every target as it was. Streams
// among them are written through last.
bool WriteFilesAtomically(const std::vector<SFileBytes>& files, std::wstring& strError);

// Whether the path names a character device or a named pipe, which WriteFileAtomically
// writes straight through: a stream, with no file name to tell its format by.
bool IsWrittenThrough(const std::filesystem::path& path);
