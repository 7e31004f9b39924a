/*
 * Words each error kind's message; the two conversion factories return the error, so the caller
 * must throw it.
 */
#include "Errors.h"

#include "CalculatorHost.h"

EConvertError EConvertError::InvalidFloat(const std::string& text)
{
    return EConvertError("'" + text + "' is not a valid floating point value");
}

EConvertError EConvertError::InvalidInteger(const std::string& text)
{
    return EConvertError("'" + text + "' is not a valid integer value");
}

EInvalidOp::EInvalidOp() : EInvalidOp(std::string()) {}

// The detail is kept beside the message, so what() reads the same with or without it.
EInvalidOp::EInvalidOp(std::string detail) : ECalculatorError("Invalid floating point operation", std::move(detail)) {}

EZeroDivide::EZeroDivide() : ECalculatorError("Floating point division by zero") {}

EOverflow::EOverflow() : ECalculatorError("Floating point overflow") {}

// The text below repeats the number by hand, so changing kDisplayLimit alone stops the build.
static_assert(kDisplayLimit == 1048576, "the message names the limit");
EDisplayLimit::EDisplayLimit() : ECalculatorError("Gösterge en çok 1048576 karakter alabilir") {}
