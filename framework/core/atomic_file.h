// SPDX-License-Identifier: MIT
#pragma once

#include <string>

// Writes the bytes to a temporary file beside strPath and renames it over strPath, so
// that readers see either the old file or the whole new one, never a part. False with
// strError set (and strPath untouched) when any step fails.
bool WriteFileAtomically(const std::wstring& strPath, const std::string& strBytes, std::wstring& strError);
