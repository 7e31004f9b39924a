#pragma once

#include "Extended.h"

#include <cstdint>
#include <string>

// The integer keys ("^" and "x!") work on 32-bit integers, but their results
// may leave that range; such results are carried in extended precision.

// base^n (1 for n <= 0) by left-to-right binary exponentiation, each product
// rounded to extended; EOverflow once a product leaves the extended range.
// Exact while the result fits 64 bits. 2^10 -> 1024, (-2)^33 -> -8589934592.
Extended IntegerPower(std::int32_t base, std::int32_t n);

// 1 x 2 x ... x n in order, each product rounded to extended; 1 for n <= 0.
// EOverflow as soon as a product leaves the extended range (before n = 1755),
// so even n = 2147483647 answers at once.
Extended Factorial(std::int32_t n);

// An integral result: FormatInt inside -2147483648..2147483647, FormatReal
// beyond, with the DecimalMark mark. 479001600 -> "479001600", 6227020800 -> "6227020800".
std::string FormatWholeNumber(Extended v, char mark);
