// SPDX-License-Identifier: MIT
#include "windows/resource_table.h"

namespace
{

const ResourceTable* g_pTable = nullptr;

template <class T>
const T* FindById(std::span<const T> entries, UINT nId)
{
    for (const T& entry : entries)
        if (entry.nId == nId)
            return &entry;
    return nullptr;
}

} // namespace

void SetResourceTable(const ResourceTable* pTable)
{
    g_pTable = pTable;
}

const DialogTemplate* FindDialogTemplate(UINT nId)
{
    return g_pTable ? FindById(g_pTable->dialogs, nId) : nullptr;
}

const MenuTemplate* FindMenuTemplate(UINT nId)
{
    return g_pTable ? FindById(g_pTable->menus, nId) : nullptr;
}

const WordResource* FindWordResource(UINT nId)
{
    return g_pTable ? FindById(g_pTable->words, nId) : nullptr;
}

const IconGroup* FindIconGroup(UINT nId)
{
    return g_pTable ? FindById(g_pTable->icons, nId) : nullptr;
}

const AcceleratorTable* FindAcceleratorTable(UINT nId)
{
    return g_pTable ? FindById(g_pTable->accelerators, nId) : nullptr;
}

const wchar_t* AfxLoadString(UINT nId)
{
    const StringEntry* pEntry = g_pTable ? FindById(g_pTable->strings, nId) : nullptr;
    return pEntry ? pEntry->pszText : L"";
}
