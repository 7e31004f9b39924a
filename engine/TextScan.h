#pragma once

#include <cstddef>
#include <string>

// Byte-wise scanning shared by the number grammars. Only the space character
// is a blank (a tab is not), and only ASCII '+' and '-' are signs.

// Moves i past any spaces.
inline void SkipBlanks(const std::string& text, std::size_t& i)
{
    while (i < text.size() && text[i] == ' ')
        ++i;
}

// Takes one optional '+' or '-' at i; true when it was '-'.
inline bool TakeSign(const std::string& text, std::size_t& i)
{
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        return text[i++] == '-';
    return false;
}
