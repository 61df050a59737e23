// SPDX-License-Identifier: MIT
#pragma once

#include <string>

struct _XDisplay;

// Text typed on the test display with real key events (XTest), into whatever has the
// keyboard focus, Shift held for the characters that need it.
class CKeyTyping
{
public:
    CKeyTyping();
    ~CKeyTyping();
    CKeyTyping(const CKeyTyping&) = delete;
    CKeyTyping& operator=(const CKeyTyping&) = delete;

    // One key by its keysym name ("BackSpace", "numbersign", "D").
    bool Press(const std::string& strKeysym);
    // Letters, digits, '#', '/' and blanks.
    bool Type(const std::string& strText);

private:
    _XDisplay* m_pDisplay;
};
