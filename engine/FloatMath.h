#pragma once

#include <cstdint>

// Extended-precision operations that detect their own faults. Operands are
// finite (registers can hold only finite doubles); each routine raises its
// error through FloatEnv, which first resets the environment.

// The register store: rounds to the nearest double, ties to even. Raises
// EOverflow when the rounded magnitude is beyond the largest double; tiny
// values become subnormal or zero without error.
double RoundToRegister(long double x);

// a * b; EOverflow when the product leaves the extended range.
long double CheckedProduct(long double a, long double b);

// a / b; EZeroDivide for a non-zero a over zero, EInvalidOp for 0 / 0,
// EOverflow when the quotient leaves the extended range.
long double CheckedQuotient(long double a, long double b);

// Square root; EInvalidOp for a negative x. The root of -0 is -0.
long double CheckedSqrt(long double x);

// Sine and cosine of an angle in radians. For |a| >= 2^63 both give 0, no error.
long double Sine(long double a);
long double Cosine(long double a);

// Rounds toward zero into a 64-bit integer; EInvalidOp outside its range.
std::int64_t TruncToInt64(long double x);
