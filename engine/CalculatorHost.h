#pragma once

#include <string>

// What the engine needs from the window: the display, read and replaced as a
// whole, and the information box. Tests supply a fake that records both.
//
// Display text is a byte string (UTF-8 from the window); every character the
// number grammars care about is ASCII, so byte-wise handling is right.
class CalculatorHost {
public:
    virtual ~CalculatorHost() = default;

    virtual std::string GetText() const = 0;
    virtual void SetText(const std::string& text) = 0;

    // A modal box with the message shown unchanged (no full stop appended).
    virtual void ShowInformation(const std::string& message) = 0;
};
