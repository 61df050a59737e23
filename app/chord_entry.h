// SPDX-License-Identifier: MIT
#pragma once

#include <memory>
#include <string>

class CChord;
class CChordLibrary;
class CChordLookup;

// What a name typed in the root box asks the window for: a root's list, a chord of the
// book at its place in its root's list, or a slash chord composed over its bass, which
// is no row of any list.
struct STypedChord
{
    int m_nRoot = -1;  // the root whose list to show; -1 when nothing was found
    int m_nChord = -1; // the row of that list to select; -1 for a root alone or a composed chord
    std::shared_ptr<const CChord> m_pComposed;
    std::wstring m_strError; // why nothing was found; empty when something was, or nothing typed
};

// Reads names typed in the root box by the chord lookup, over one library.
class CChordEntry
{
public:
    CChordEntry();
    ~CChordEntry();
    CChordEntry(const CChordEntry&) = delete;
    CChordEntry& operator=(const CChordEntry&) = delete;

    // A root's name (as the book spells it or its twin: Db for C#) is that root; any other
    // name is looked up as a chord, its first voicing.
    STypedChord Find(const CChordLibrary& library, const std::wstring& strTyped);
    // The library read so far is gone: the next entry builds its lookup anew, even over a
    // library at the same address.
    void Forget();

private:
    // Made on the first entry: a window that is never typed into never builds it.
    std::unique_ptr<CChordLookup> m_pLookup;
    const CChordLibrary* m_pLibrary = nullptr;
};
