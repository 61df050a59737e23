// SPDX-License-Identifier: MIT
#pragma once

#include <memory>
#include <string>

// Drawing and sound need libraries that cost most of a start to map (cairo, Pango and
// fontconfig; SDL2, libsndfile and its codecs). They live in modules of their own in a
// directory beside the program, opened by the commands that draw or sound, so that the others start
// without them. Each module has one entry, a C function that makes its object.

// Which module holds what, and its entry: the module defines the function by the macro
// (VELANTRO_MODULE_ENTRY CSoundMaker* VELANTRO_SOUND_ENTRY()), the program finds it by the text.
#define VELANTRO_DRAWING_ENTRY velantro_chord_new_drawer
#define VELANTRO_SOUND_ENTRY velantro_chord_new_sound
#define VELANTRO_ENTRY_TEXT(name) VELANTRO_ENTRY_TEXT_OF(name)
#define VELANTRO_ENTRY_TEXT_OF(name) #name
inline constexpr char kDrawingModule[] = "velantro-chord-drawing.so";
inline constexpr char kDrawingEntry[] = VELANTRO_ENTRY_TEXT(VELANTRO_DRAWING_ENTRY);
inline constexpr char kSoundModule[] = "velantro-chord-sound.so";
inline constexpr char kSoundEntry[] = VELANTRO_ENTRY_TEXT(VELANTRO_SOUND_ENTRY);

// The module pszFile in the modules' directory beside the executable, opened once for the run, and its entry's
// address; null with strError set (which module, and the loader's reason) when either
// is missing.
void* FindModuleEntry(const char* pszFile, const char* pszEntry, std::string& strError);

// The object that the module's entry makes, owned by the caller; null with strError set.
template <class T>
std::unique_ptr<T> MakeFromModule(const char* pszFile, const char* pszEntry, std::string& strError)
{
    using FMake = T* (*)();
    void* pEntry = FindModuleEntry(pszFile, pszEntry, strError);
    return pEntry ? std::unique_ptr<T>(reinterpret_cast<FMake>(pEntry)()) : nullptr;
}

// A module's entry, as the module defines it.
#define VELANTRO_MODULE_ENTRY extern "C" __attribute__((visibility("default")))
