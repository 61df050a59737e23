// SPDX-License-Identifier: MIT
#pragma once

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

// Where a test keeps a screenshot for a person to look at: <strName>.png in the directory
// that VELANTRO_SHOTS names (made when missing); none when it is not set.
inline std::optional<std::filesystem::path> ShotPath(const std::string& strName)
{
    const char* pszDir = std::getenv("VELANTRO_SHOTS");
    if (!pszDir || !*pszDir)
        return std::nullopt;
    std::error_code error;
    std::filesystem::create_directories(pszDir, error);
    return std::filesystem::path(pszDir) / (strName + ".png");
}
