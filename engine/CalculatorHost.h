#pragma once

#include <cstddef>
#include <string>

// The longest display text a key may write, in bytes: 2^20. Every key still
// answers well under a second at this length; beyond it a few presses of
// "16lık - 2lik" (four binary digits per hexadecimal one) reach seconds per
// key and then exhaust memory.
inline constexpr std::size_t kDisplayLimit = std::size_t{1} << 20;

// What the engine needs from the window: the display, read and replaced as a
// whole, the locale's decimal separator and the information box. Tests supply
// a fake that records what it was given.
//
// Display text is a byte string (UTF-8 from the window); every character the
// number grammars care about is ASCII, so byte-wise handling is right.
class CalculatorHost {
public:
    virtual ~CalculatorHost() = default;

    virtual std::string GetText() const = 0;

    // The DecimalMark: the locale's decimal separator when it is one ASCII
    // character, otherwise '.'. Read at every conversion, so a change of the
    // locale holds from the next key on.
    virtual char DecimalMark() const = 0;

    // Every display write of every key goes through here. A text longer than
    // kDisplayLimit that would also lengthen the display raises EDisplayLimit
    // and writes nothing; one that shortens it always goes through (a pasted
    // display of non-ASCII characters can exceed the limit, and taking its
    // sign away must still work). A key that writes "" before its result
    // produces only short results, so it is never refused between the two.
    void SetText(const std::string& text);

    // A modal box with the message shown unchanged (no full stop appended).
    virtual void ShowInformation(const std::string& message) = 0;

protected:
    // Replaces the display text; SetText has checked it.
    virtual void ReplaceText(const std::string& text) = 0;
};
