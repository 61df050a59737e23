// SPDX-License-Identifier: MIT
#include "velantro_resources.h"

#include "resource.h"

#include <velantro_version.h>

#include <cstdint>
#include <iterator>

namespace
{

#include "icons/velantro_32.xpm"
#include "icons/velantro_16.xpm"

// Holds the program's dialogs, menus, strings, icons and keys as constant tables and hands them
// out through one pointer. The tables are built from the bottom up: items go into popups, popups
// into menus, and these, with the dialogs, icons and keys, into kResources, which
// GetVelantroResources returns. Entries refer to one another by the ids of resource.h or by their
// position, so changing an order here can change what a command means in view_menu.cpp.
const DialogItemTemplate kMainItems[] = {
    {IDC_ROOT, ControlKind::ComboBox, nullptr, 80, 7, 42, 127, 0x50210002},
    {IDC_CHORDS, ControlKind::ListBox, nullptr, 78, 23, 54, 123, 0x50A10101},
    {IDC_PLAY, ControlKind::Button, L"Play Chord", 7, 121, 64, 25, 0x50010000},
    {IDC_HIDDEN, ControlKind::Edit, nullptr, 7, 7, 68, 12, 0x40810080},
};

const DialogItemTemplate kAboutItems[] = {
    {IDOK, ControlKind::Button, L"OK", 81, 52, 50, 14, 0x50010001},
    {IDC_STATIC, ControlKind::Static,
     L"Velantro " VELANTRO_VERSION L"\nby the Velantro authors\nContact: see the README",
     7, 7, 108, 28, 0x50020000},
    {IDC_STATIC, ControlKind::Static, L"last update: 2005/03/16", 7, 37, 124, 8, 0x50020000},
};

// VELANTRO_VERSION must be a string literal, as the compiler joins it to the text beside it.
// Controls and dialogs are measured in the same unit: the play button, 25 high at 121, ends at
// 146, level with the chord list (23 + 123) and inside the dialog's height of 153.
const DialogTemplate kDialogs[] = {
    {IDD_VELANTRO_DIALOG, L"Velantro " VELANTRO_VERSION, 139, 153, 0x90C00040, 0x80040000, 8, L"System",
     kMainItems},
    {IDD_ABOUTBOX, L"About", 138, 73, 0x80C800C0, 0, 8, L"System", kAboutItems},
};

const MenuItemTemplate kFileItems[] = {{L"Exit", ID_FILE_EXIT}};
const MenuItemTemplate kHelpItems[] = {{L"About", ID_HELP_ABOUT}};
const MenuItemTemplate kPopupItems[] = {{L"Play Chord", ID_PLAY_CHORD}};

// Mnemonics unique in their menu: a repeated one would only move between its items.
const MenuItemTemplate kLabelItems[] = {
    {L"&None", ID_VIEW_LABELS_NONE},
    {L"&Fingers", ID_VIEW_LABELS_FINGERS},
    {L"N&otes", ID_VIEW_LABELS_NOTES},
    {L"&Intervals", ID_VIEW_LABELS_INTERVALS},
};
// view_menu.cpp walks the label ids from None to Intervals and uses the distance from None as an
// index, so the four ids must stay consecutive and in this order.
const MenuPopupTemplate kLabelsPopup = {L"Labels", kLabelItems};

// In the order of view_menu.cpp's tunings.
const MenuItemTemplate kTuningItems[] = {
    {L"&Standard", ID_VIEW_TUNING_FIRST},
    {L"&Drop D", ID_VIEW_TUNING_FIRST + 1},
    {L"D&ADGAD", ID_VIEW_TUNING_FIRST + 2},
    {L"Open &G", ID_VIEW_TUNING_FIRST + 3},
    {L"&Open D", ID_VIEW_TUNING_FIRST + 4},
    {L"Open &E", ID_VIEW_TUNING_FIRST + 5},
    {L"&Half Step Down", ID_VIEW_TUNING_FIRST + 6},
    {L"&Whole Step Down", ID_VIEW_TUNING_FIRST + 7},
};
// A tuning added to the menu without moving ID_VIEW_TUNING_LAST, or the reverse, stops the build
// here; view_menu.cpp holds its own list to the same range. Only the counts are compared, so the
// order must be kept by hand.
static_assert(std::size(kTuningItems) == ID_VIEW_TUNING_LAST - ID_VIEW_TUNING_FIRST + 1);
const MenuPopupTemplate kTuningPopup = {L"Tuning", kTuningItems};

// An item's distance from ID_VIEW_CAPO_FIRST is the fret itself: CapoOfCommand turns
// ID_VIEW_CAPO_FIRST + 3 into 3, and the first id into 0, no capo. Text and offset must therefore
// agree.
const MenuItemTemplate kCapoItems[] = {
    {L"&No Capo", ID_VIEW_CAPO_FIRST},      {L"Fret &1", ID_VIEW_CAPO_FIRST + 1},
    {L"Fret &2", ID_VIEW_CAPO_FIRST + 2}, {L"Fret &3", ID_VIEW_CAPO_FIRST + 3},
    {L"Fret &4", ID_VIEW_CAPO_FIRST + 4}, {L"Fret &5", ID_VIEW_CAPO_FIRST + 5},
    {L"Fret &6", ID_VIEW_CAPO_FIRST + 6}, {L"Fret &7", ID_VIEW_CAPO_FIRST + 7},
};
static_assert(std::size(kCapoItems) == ID_VIEW_CAPO_LAST - ID_VIEW_CAPO_FIRST + 1);
const MenuPopupTemplate kCapoPopup = {L"Capo", kCapoItems};

// An entry with neither text nor id separates groups; one with a popup in third place opens that
// submenu and needs no command of its own.
const MenuItemTemplate kViewItems[] = {
    {L"Zoom &In (Ctrl++)", ID_VIEW_ZOOM_IN},
    {L"Zoom &Out (Ctrl+-)", ID_VIEW_ZOOM_OUT},
    {L"&Actual Size (Ctrl+0)", ID_VIEW_ZOOM_RESET},
    {nullptr, 0},
    {L"&Find Chord by Frets (Ctrl+F)", ID_VIEW_FIND_FRETS},
    {nullptr, 0},
    {L"&Pocket Voice", ID_VIEW_VOICE_POCKET},
    {L"&Steel Voice", ID_VIEW_VOICE_STEEL},
    {L"&Nylon Voice", ID_VIEW_VOICE_NYLON},
    {nullptr, 0},
    {L"Song&book Style", ID_VIEW_SONGBOOK},
    {L"&Labels", 0, &kLabelsPopup},
    {L"Left-&handed", ID_VIEW_LEFT_HANDED},
    {nullptr, 0},
    {L"&Tuning", 0, &kTuningPopup},
    {L"&Capo", 0, &kCapoPopup},
};

// The last number of each button in kMenuBar is an index into this array, File 0 and Help 1, so
// the two must be reordered together.
const MenuPopupTemplate kMenuPopups[] = {{L"File", kFileItems}, {L"Help", kHelpItems}};
const MenuPopupTemplate kPopupPopups[] = {{L"MyPopUpMenu", kPopupItems}};
// TrackViewMenu opens the popup at index 0 of IDM_VIEW, so View has to stay first.
const MenuPopupTemplate kViewPopups[] = {{L"View", kViewItems}};

const MenuTemplate kMenus[] = {
    {IDM_MENU, kMenuPopups},
    {IDM_POPUP, kPopupPopups},
    {IDM_VIEW, kViewPopups},
};

const StringEntry kStrings[] = {
    {IDS_FILE, L"File"},
    {IDS_HELP, L"Help"},
    {IDS_POPUP, L"MyPopUpMenu"},
};

// Menu bar definitions: menu, button count, then per button image (none), command,
// state (enabled), style (drop-down, automatic width), label string, 0, popup index.
const std::uint16_t kMenuBar[] = {
    IDM_MENU, 2,
    0xFFFE, ID_FILE_BUTTON, 4, 0x18, IDS_FILE, 0, 0,
    0xFFFE, ID_HELP_BUTTON, 4, 0x18, IDS_HELP, 0, 1,
};
// No command bar shows the popup menu's bar; it is kept so that the resources keep
// the program's shape.
const std::uint16_t kPopupBar[] = {
    IDM_POPUP, 1,
    0xFFFE, ID_POPUP_BUTTON, 4, 0x18, IDS_POPUP, 0, 0,
};

const WordResource kWords[] = {
    {IDM_MENU, kMenuBar},
    {IDM_POPUP, kPopupBar},
};

const IconImage kIconImages[] = {{32, kIcon32}, {16, kIcon16}};
const IconGroup kIcons[] = {{IDR_MAINFRAME, kIconImages}};

// Zooming in is listed with and without Shift because many keyboards have plus as the shifted
// character of its key. Letters and digits are virtual-key codes here and must be written as
// capitals: a small 'f' has the code of another key.
const AcceleratorEntry kViewKeys[] = {
    {FVIRTKEY, VK_F10, ID_VIEW_MENU},
    {FVIRTKEY | FALT, 'V', ID_VIEW_MENU},
    {FVIRTKEY | FCONTROL, VK_OEM_PLUS, ID_VIEW_ZOOM_IN},
    {FVIRTKEY | FCONTROL | FSHIFT, VK_OEM_PLUS, ID_VIEW_ZOOM_IN},
    {FVIRTKEY | FCONTROL, VK_ADD, ID_VIEW_ZOOM_IN},
    {FVIRTKEY | FCONTROL, VK_OEM_MINUS, ID_VIEW_ZOOM_OUT},
    {FVIRTKEY | FCONTROL, VK_SUBTRACT, ID_VIEW_ZOOM_OUT},
    {FVIRTKEY | FCONTROL, '0', ID_VIEW_ZOOM_RESET},
    {FVIRTKEY | FCONTROL, VK_NUMPAD0, ID_VIEW_ZOOM_RESET},
    {FVIRTKEY | FCONTROL, 'F', ID_VIEW_FIND_FRETS},
};
const AcceleratorTable kAccelerators[] = {{IDR_VIEW_KEYS, kViewKeys}};

const ResourceTable kResources = {kDialogs, kMenus, kStrings, kWords, kIcons, kAccelerators};

} // namespace

const ResourceTable* GetVelantroResources()
{
    // The table is static, so callers may keep the pointer as long as the program runs and must
    // not free it.
    return &kResources;
}

// The version block keeps the file version recorded for this release, which is not the
// release number of the caption and the About box. Nothing reads it at run time; it is
// part of the program's resources as designed.
const VersionInfo kVersionInfo = {
    {1, 2, 1, 1},
    {1, 2, 1, 1},
    L"1, 2, 1, 1",
    L"1, 2, 1, 1",
    4, // 32-bit Windows
    1, // application
    0,
    0x0409,
    0x04B0,
    L"",
    L"",
    L"Velantro WCE MFC Application",
    L"Velantro",
    L"",
    L"Velantro.EXE",
    L"",
    L"Velantro Application",
    L"",
};
