#pragma once

#include <stdexcept>
#include <string>
#include <utility>

// The closed set of errors a key can end with. Each kind has its fixed message;
// the window shows it in the error box with a full stop appended. The engine
// never catches these: the window's one dispatch point does.
class ECalculatorError : public std::runtime_error {
public:
    // The whole message. what() is a C string and would end at a NUL byte
    // that a display can hold; the error box shows this instead.
    const std::string& Message() const noexcept { return message_; }
    // Empty for every fault of the user's; for a fault of the engine itself
    // what a developer needs, in English, which the window writes to stderr
    // and never into a box.
    const std::string& Detail() const noexcept { return detail_; }

protected:
    explicit ECalculatorError(const std::string& message, std::string detail = {})
        : std::runtime_error(message), message_(message), detail_(std::move(detail))
    {
    }

private:
    std::string message_;
    std::string detail_;
};

class EConvertError : public ECalculatorError {
public:
    // The quoted text is concatenated, never used as a format: "%s" or "%n"
    // in the display appear literally in the message.
    static EConvertError InvalidFloat(const std::string& text);
    static EConvertError InvalidInteger(const std::string& text);

private:
    using ECalculatorError::ECalculatorError;
};

class EInvalidOp : public ECalculatorError {
public:
    EInvalidOp();
    // A fault of the engine itself, such as a result that does not fit the
    // extended format: the user sees this kind's message, as for any
    // operation whose result is not a value.
    explicit EInvalidOp(std::string detail);
};

class EZeroDivide : public ECalculatorError {
public:
    EZeroDivide();
};

class EOverflow : public ECalculatorError {
public:
    EOverflow();
};

// A key whose result would not fit the display (kDisplayLimit bytes).
class EDisplayLimit : public ECalculatorError {
public:
    EDisplayLimit();
};
