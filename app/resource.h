// SPDX-License-Identifier: MIT
#pragma once

// Resource, control and command numbers of the program.

#define IDR_MAINFRAME 128         // icon group
#define IDD_VELANTRO_DIALOG 102
#define IDD_ABOUTBOX 129
#define IDM_MENU 130              // menu of the command bar, and its menu bar definition
#define IDM_POPUP 135             // popup menu offered on the diagram

#define IDC_PLAY 1000
#define IDC_CHORDS 1001
#define IDC_ROOT 1002
#define IDC_HIDDEN 1006

#define ID_FILE_BUTTON 32771
#define IDS_FILE 32773
#define ID_FILE_EXIT 32774
#define IDS_HELP 32777
#define ID_HELP_ABOUT 32778
#define ID_POPUP_BUTTON 32780
#define IDS_POPUP 32782
#define ID_PLAY_CHORD 32785
#define ID_HELP_BUTTON 0xE146     // 57670

// The View menu: reached by its keys alone, so that the window's bar and popup keep
// their items.
#define IDM_VIEW 140              // popup menu of the view's choices
#define IDR_VIEW_KEYS 141         // accelerator table
#define ID_VIEW_MENU 32800        // opens the View menu
#define ID_VIEW_ZOOM_IN 32801
#define ID_VIEW_ZOOM_OUT 32802
#define ID_VIEW_ZOOM_RESET 32803
#define ID_VIEW_FIND_FRETS 32804
#define ID_VIEW_VOICE_POCKET 32805
#define ID_VIEW_VOICE_STEEL 32806
#define ID_VIEW_VOICE_NYLON 32807
#define ID_VIEW_SONGBOOK 32808
#define ID_VIEW_LABELS_NONE 32809      // to ID_VIEW_LABELS_INTERVALS, in the labels' order
#define ID_VIEW_LABELS_FINGERS 32810
#define ID_VIEW_LABELS_NOTES 32811
#define ID_VIEW_LABELS_INTERVALS 32812
#define ID_VIEW_LEFT_HANDED 32813
#define ID_VIEW_TUNING_FIRST 32820     // the guitar's tunings, in view_menu.cpp's order
#define ID_VIEW_TUNING_LAST 32827
#define ID_VIEW_CAPO_FIRST 32830       // no capo, then the capo at frets 1 to 7
#define ID_VIEW_CAPO_LAST 32837

#define ID_COMMAND_BAR 0xE800
#define COMMAND_BAR_STYLE 0x50002800
