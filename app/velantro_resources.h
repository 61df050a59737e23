// SPDX-License-Identifier: MIT
#pragma once

#include "windows/resource_table.h"

// Every resource of the program, for the framework's lookups.
const ResourceTable* GetVelantroResources();

// The version block the program carries.
struct VersionInfo
{
    unsigned short fileVersion[4];
    unsigned short productVersion[4];
    const wchar_t* pszFileVersion;
    const wchar_t* pszProductVersion;
    unsigned long dwFileOS;
    unsigned long dwFileType;
    unsigned long dwFileFlags;
    unsigned short wLanguage;
    unsigned short wCodePage;
    const wchar_t* pszComments;
    const wchar_t* pszCompanyName;
    const wchar_t* pszFileDescription;
    const wchar_t* pszInternalName;
    const wchar_t* pszLegalTrademarks;
    const wchar_t* pszOriginalFilename;
    const wchar_t* pszPrivateBuild;
    const wchar_t* pszProductName;
    const wchar_t* pszSpecialBuild;
};

extern const VersionInfo kVersionInfo;
