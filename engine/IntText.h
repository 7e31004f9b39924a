#pragma once

#include <cstdint>
#include <string>

// Display text <-> 32-bit two's-complement integers.

// Grammar: blanks (spaces only), an optional '+' or '-', then either a hex
// prefix ('$', 'x', 'X', "0x", "0X") with one or more hex digits, or one or
// more decimal digits; nothing may follow.
//   "  42", "+42", "0042" -> 42      "$FFFFFFFF" -> -1     "-$80000000" -> INT_MIN
//   "2147483648", "42 ", "", "$", "$123456789", "12,5" -> EConvertError
// Decimal magnitudes are limited to 2147483647 (2147483648 with '-'); hex
// takes up to 8 significant digits as a bit pattern, negated with wrap-around.
std::int32_t ParseInt(const std::string& text);

// ParseInt, with 0 for every text ParseInt rejects; never fails.
std::int32_t ParseIntOrZero(const std::string& text);

// Decimal digits, '-' in front of a negative value: INT_MIN -> "-2147483648".
std::string FormatInt(std::int32_t value);

// 'a'..'z' -> 'A'..'Z'; every other byte, Turkish letters included, unchanged.
char AsciiUpCase(char c);

// The value of a hex digit of either case, '0'..'9' 'A'..'F' 'a'..'f' -> 0..15;
// -1 for every other byte. The one hex-digit decoder, shared by the radix
// routines.
int HexDigitValue(char c);
