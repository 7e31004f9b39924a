#pragma once

#include "Extended.h"

#include <string>

// Display text <-> extended values. `mark` is the DecimalMark, the locale's
// decimal separator, which every key takes from its host
// (CalculatorHost::DecimalMark) at the time of the call.

// Grammar: blanks (spaces only), an optional sign, digits with an optional
// DecimalMark and fraction (at least one digit or the mark), an optional
// exponent "E"/"e" with optional sign and digits, blanks, end. Exponent digits
// are read while the value so far is below 500, so one above 4999 is rejected.
// A value beyond the extended range rejects the text; underflow does not.
// With ',' as the mark:
//   " 12,5 " -> 12.5   ",5" -> 0.5   "5," -> 5   "," -> 0   "-," -> -0
//   "1E" -> 1   ",E5" -> 0   "1E0500" -> 10^500   "1E-4999" -> 0
//   "", "-", "E5", "1.5", "1 000", "1E5000", "1E4933", "INF" -> EConvertError
// Raises no floating error: an overflow inside only rejects the text.
Extended ParseReal(const std::string& text, char mark);

// The 15-significant-digit text of v: fixed notation for decimal exponents
// -3..15 of 0.D x 10^E, scientific otherwise, trailing zeros dropped.
//   15 -> "15"   0.5 -> "0,5"   999999999999999.5 -> "1E15"   0.00001 -> "1E-5"
//   1/3 -> "0,333333333333333"   10^900 -> "1E900"   -0 -> "0"
// Never fails.
std::string FormatReal(Extended v, char mark);
