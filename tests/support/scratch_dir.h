// SPDX-License-Identifier: MIT
#pragma once

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

// A scratch directory of the test's own, removed with everything in it. The path is
// empty when none could be made.
class CScratchDir
{
public:
    CScratchDir()
    {
        std::string strPattern = (std::filesystem::temp_directory_path() / "velantro-test-XXXXXX").string();
        if (::mkdtemp(strPattern.data()))
            m_strPath = strPattern;
    }
    ~CScratchDir()
    {
        std::error_code error;
        if (!m_strPath.empty())
            std::filesystem::remove_all(m_strPath, error);
    }
    CScratchDir(const CScratchDir&) = delete;
    CScratchDir& operator=(const CScratchDir&) = delete;

    const std::string& GetPath() const { return m_strPath; }
    std::string File(const std::string& strName) const { return m_strPath + "/" + strName; }
    void Write(const std::string& strName, const std::string& strContent) const
    {
        std::ofstream(File(strName), std::ios::binary) << strContent;
    }
    // The names in the directory, sorted.
    std::vector<std::string> List() const
    {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(m_strPath))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

private:
    std::string m_strPath;
};
