#pragma once

#include "Extended.h"

#include <cstdint>

// Extended-precision operations that detect their own faults. Operands are
// finite (registers can hold only finite doubles); each routine raises its
// error through FloatEnv, which first resets the environment.

// The register store: rounds to the nearest double, ties to even. Raises
// EOverflow when the rounded magnitude is beyond the largest double; tiny
// values become subnormal or zero without error.
double RoundToRegister(Extended x);

// a * b; EOverflow when the product leaves the extended range.
Extended CheckedProduct(Extended a, Extended b);

// a / b; EZeroDivide for a non-zero a over zero, EInvalidOp for 0 / 0,
// EOverflow when the quotient leaves the extended range.
Extended CheckedQuotient(Extended a, Extended b);

// Square root; EInvalidOp for a negative x. The root of -0 is -0.
Extended CheckedSqrt(Extended x);

// Sine and cosine of an angle in radians. For |a| >= 2^63 both give 0, no error.
Extended Sine(Extended a);
Extended Cosine(Extended a);

// Rounds toward zero into a 64-bit integer; EInvalidOp outside its range.
std::int64_t TruncToInt64(Extended x);
