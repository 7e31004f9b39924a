#pragma once

#include <cstdint>
#include <string>

// Digit text in bases 2, 8 and 16 <-> 32-bit two's-complement integers, and
// binary <-> hexadecimal text directly. None of these fails: a text
// with any character outside the base's digits gives 0 or "0". Every routine
// is linear in the length of its text. Output digits are upper case, with no
// sign, blank or prefix.

// Text to integer: the text's value modulo 2^32, read as a signed 32-bit
// integer, for any length of text (digits beyond 32 bits simply drop off the
// top). No blanks, sign or prefix; "" gives 0.
//   BinStrToInt("1000") -> 8     (32 ones) -> -1     "-101", " 101", "12" -> 0
std::int32_t BinStrToInt(const std::string& text);
//   OctStrToInt("17") -> 15   "37777777777" -> -1   "18", "7a" -> 0
std::int32_t OctStrToInt(const std::string& text);
// Letters are upper-cased first (ASCII only).
//   HexStrToInt("ff") -> 255   "FFFFFFFF" -> -1   "80000000" -> INT_MIN   "FG", "1 " -> 0
std::int32_t HexStrToInt(const std::string& text);

// The position of c in "0123456789ABCDEF", 0 when c is not there ('a' -> 0).
std::int32_t HexCharValue(char c);

// Integer to text, without leading zeros; 0 -> "0".
// IntToBinStr gives the binary digits of any non-negative value and "0" for
// every negative value.
//   1 -> "1"   6 -> "110"   2^30 -> "1" and 30 zeros   -5 -> "0"
std::string IntToBinStr(std::int32_t value);
// IntToOctStr and IntToHexStr give the digits of any non-negative value and,
// for a negative value, the digits of its 32-bit two's-complement pattern.
//   IntToOctStr: 8 -> "10"   2000000000 -> "16715312000"   -1 -> "37777777777"
std::string IntToOctStr(std::int32_t value);
//   IntToHexStr: 255 -> "FF"   300000000 -> "11E1A300"   -1 -> "FFFFFFFF"
std::string IntToHexStr(std::int32_t value);

// "0000".."1111" -> '0'..'F'. Any other text sets err to true and returns the
// character with code 0; err is only ever set, never cleared, here.
char BinQuadToHexChar(const std::string& quad, bool& err);

// Binary text to hex text, 4 digits to one from the right, keeping leading
// zero groups; only '0' and '1' are accepted.
//   "0" -> "0"   "11111" -> "1F"   "000000011" -> "003"   "00000" -> "00"
//   "" -> ""   "12" -> "0"
std::string BinStrToHexStr(const std::string& text);

// Hex text (either case) to binary text, exactly 4 digits per hex digit.
//   "1" -> "0001"   "0F" -> "00001111"   "a" -> "1010"   "" -> ""   "1G" -> "0"
std::string HexStrToBinStr(const std::string& text);
