// SPDX-License-Identifier: MIT
#pragma once

#include <wx/gdicmn.h>
#include <wx/image.h>

struct _XDisplay;

// Reads pixels off the X screen through a connection of its own, so it sees only what
// the program has actually sent to the server.
class CScreenReader
{
public:
    CScreenReader();
    virtual ~CScreenReader();
    CScreenReader(const CScreenReader&) = delete;
    CScreenReader& operator=(const CScreenReader&) = delete;

    bool IsOpen() const { return m_pDisplay != nullptr; }
    // The screen rectangle as an image; empty when it cannot be read.
    wxImage Read(const wxRect& rect);

private:
    _XDisplay* m_pDisplay = nullptr;
};
