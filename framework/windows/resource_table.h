// SPDX-License-Identifier: MIT
#pragma once

#include "windows/win_types.h"

#include <cstdint>
#include <span>

// Resources are data the program carries, found by number like those of an executable.
// Unlike Windows resources they are C++ tables installed at start-up, not compiled into
// the executable's resource section: a template is read in place, and AfxLoadString
// gives a pointer into the table instead of copying into a buffer.

enum class ControlKind
{
    Button,
    Edit,
    ComboBox,
    ListBox,
    Static,
};

struct DialogItemTemplate
{
    int nId;
    ControlKind kind;
    const wchar_t* pszText;
    short x, y, cx, cy; // dialog units
    DWORD dwStyle;
};

struct DialogTemplate
{
    UINT nId;
    const wchar_t* pszCaption;
    short cx, cy; // dialog units
    DWORD dwStyle;
    DWORD dwExStyle;
    int nPointSize;
    const wchar_t* pszFont;
    std::span<const DialogItemTemplate> items;
};

struct MenuPopupTemplate;

// A command of 0 is a separator, unless the item opens a submenu of its own.
struct MenuItemTemplate
{
    const wchar_t* pszText;
    UINT nCommand;
    const MenuPopupTemplate* pSubMenu = nullptr;
};

struct MenuPopupTemplate
{
    const wchar_t* pszText;
    std::span<const MenuItemTemplate> items;
};

struct MenuTemplate
{
    UINT nId;
    std::span<const MenuPopupTemplate> popups;
};

struct StringEntry
{
    UINT nId;
    const wchar_t* pszText;
};

// A raw-data resource of 16-bit words (the command bar's menu bar definitions).
struct WordResource
{
    UINT nId;
    std::span<const std::uint16_t> words;
};

struct IconImage
{
    int nSize;
    const char* const* ppszXpm;
};

struct IconGroup
{
    UINT nId;
    std::span<const IconImage> images;
};

using HICON = const IconGroup*;

// Keys that send a command, as a Windows accelerator table gives them: fVirt of the
// FVIRTKEY, FSHIFT, FCONTROL and FALT flags, key a virtual-key code.
struct AcceleratorEntry
{
    BYTE fVirt;
    WORD key;
    WORD cmd;
};

struct AcceleratorTable
{
    UINT nId;
    std::span<const AcceleratorEntry> entries;
};

struct ResourceTable
{
    std::span<const DialogTemplate> dialogs;
    std::span<const MenuTemplate> menus;
    std::span<const StringEntry> strings;
    std::span<const WordResource> words;
    std::span<const IconGroup> icons;
    std::span<const AcceleratorTable> accelerators = {};
};

// The table that the lookups below search; the program installs its own at start-up.
void SetResourceTable(const ResourceTable* pTable);

const DialogTemplate* FindDialogTemplate(UINT nId);
const MenuTemplate* FindMenuTemplate(UINT nId);
const WordResource* FindWordResource(UINT nId);
const IconGroup* FindIconGroup(UINT nId);
const AcceleratorTable* FindAcceleratorTable(UINT nId);
// The empty text when the table has no such string.
const wchar_t* AfxLoadString(UINT nId);
