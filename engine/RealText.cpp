#include "RealText.h"

#include "Errors.h"
#include "Pow10.h"
#include "TextScan.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace {

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Exponent digits are taken while the value so far is below this.
constexpr int kExponentReadLimit = 500;

// 10^19 - 1 < 2^64: any 19 digits sum exactly in 64 bits, integer or extended.
constexpr int kExactMantissaDigits = 19;

// The stages of ParseReal, in the order they read the text. The grammar:
//   1. blanks;  2. an optional sign;  3. integer digits;  4. an optional mark
//   and fraction digits;  5. at least one digit or the mark taken in 3 and 4;
//   6. an optional exponent;  7. blanks;  8. the end of the text.
// The value:
//   1. acc := acc * 10 + digit for each mantissa digit, each step rounded to
//   64 bits;  2. n := exponent - fraction digits;  3. acc * 10^n, negated
//   after a '-';  4. overflow in 1 to 3 rejects the text, underflow does not.
// Overflow is seen in the value (an infinite sum or result), never in MPFR's
// flags, which the engine does not read.

struct Mantissa {
    Extended Digits; // the digits' value, mark ignored
    long long FractionDigits;
};

// Grammar steps 3 to 5 with value step 1, from text[i]; i ends on the first
// byte past the mantissa. Each multiply and each add of value step 1 is
// rounded to 64 bits, exact while the digits fit 19 places. Those first 19
// digits after any leading zeros are therefore summed in an integer, which
// gives the same value several times faster; the extended sum takes over
// from the 20th.
Mantissa ReadMantissa(const std::string& text, std::size_t& i, char mark)
{
    const std::size_t n = text.size();
    std::uint64_t exactSum = 0;
    int exactDigits = 0;
    Extended acc;
    bool tookMantissa = false;
    long long fractionDigits = 0;
    bool inFraction = false;
    for (; i < n; ++i) {
        const char c = text[i];
        if (IsDigit(c)) {
            if (exactSum == 0 && c == '0') {
                // A leading zero leaves the sum exactly 0 in either
                // arithmetic, so it does not count: a display of a million
                // zeros is summed in the integer alone.
            } else if (exactDigits < kExactMantissaDigits) {
                exactSum = exactSum * 10 + static_cast<unsigned>(c - '0');
                ++exactDigits;
            } else {
                if (exactDigits == kExactMantissaDigits) {
                    acc = Extended::FromUnsigned(exactSum);
                    ++exactDigits;
                }
                acc = acc * 10.0;
                acc = acc + Extended::FromInteger(c - '0');
                // Once infinite, the sum stays infinite and the text is
                // rejected whatever follows; a display of a million digits
                // need not be read to the end.
                if (acc.IsInf())
                    throw EConvertError::InvalidFloat(text);
            }
            if (inFraction)
                ++fractionDigits;
            tookMantissa = true;
        } else if (c == mark && !inFraction) {
            inFraction = true;
            tookMantissa = true;
        } else {
            break;
        }
    }
    // Neither a digit nor the mark: "", "-", "E5".
    if (!tookMantissa)
        throw EConvertError::InvalidFloat(text);
    if (exactDigits <= kExactMantissaDigits)
        acc = Extended::FromUnsigned(exactSum);
    return {acc, fractionDigits};
}

// Grammar step 6 from text[i]: "E" or "e", an optional sign, digits; 0 when
// there is no marker or no digit. Digits are taken while the value so far is
// below kExponentReadLimit, so a longer exponent leaves a digit behind and
// the text is rejected at step 8.
long long ReadExponent(const std::string& text, std::size_t& i)
{
    const std::size_t n = text.size();
    long long exponent = 0;
    if (i < n && (text[i] == 'E' || text[i] == 'e')) {
        ++i;
        const bool negativeExponent = TakeSign(text, i);
        while (i < n && IsDigit(text[i]) && exponent < kExponentReadLimit) {
            exponent = exponent * 10 + (text[i] - '0');
            ++i;
        }
        if (negativeExponent)
            exponent = -exponent;
    }
    return exponent;
}

// The scale of the largest table factor, 10^4608. ScaleByPowerOfTen reads a
// scale of -5120 or less, 512 past it, as zero.
constexpr long long kLargestFactorScale = 512 * static_cast<long long>(kPow10Large.size());
constexpr long long kZeroScale = -(kLargestFactorScale + 512);
static_assert(kZeroScale == -5120);

// Value steps 2 to 4. A scale of -5120 or less leaves a long mantissa a value
// (a 4831-digit 10^4830 and a scale of -5120 give 10^-290), so it is first
// divided by 10^4608 in turn until the scale fits the tables, each division
// rounded to 64 bits. The scale then lies in -5119..-512 and the last factor
// is at least 10^512, so only the last division can make the value subnormal,
// and a value that underflows is zero with the sign of the text, as a short
// mantissa gives. Every scale above -5120 is scaled as it stands.
Extended ScaleMantissa(const std::string& text, const Mantissa& mantissa, long long exponent, bool negative)
{
    long long scale = exponent - mantissa.FractionDigits;
    Extended digits = mantissa.Digits;
    // Digits that reach zero stay zero: "0," with a million zeros and a "1"
    // takes two turns, not two hundred.
    while (scale <= kZeroScale && !digits.IsZero()) {
        digits = digits / kPow10Large.back();
        scale += kLargestFactorScale;
    }
    Extended result = ScaleByPowerOfTen(digits, scale);
    if (negative)
        result = -result;
    if (result.IsInf())
        throw EConvertError::InvalidFloat(text);
    return result;
}

} // namespace

Extended ParseReal(const std::string& text, char mark)
{
    std::size_t i = 0;
    // Grammar steps 1 and 2: leading blanks, then one optional sign.
    SkipBlanks(text, i);
    const bool negative = TakeSign(text, i);
    const Mantissa mantissa = ReadMantissa(text, i, mark);
    const long long exponent = ReadExponent(text, i);
    // Grammar steps 7 and 8: trailing blanks, then nothing else.
    SkipBlanks(text, i);
    if (i != text.size())
        throw EConvertError::InvalidFloat(text);
    return ScaleMantissa(text, mantissa, exponent, negative);
}

namespace {

// "00" "01" .. "99", the two digits of each value below 100.
constexpr char kDigitPairs[] = "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
                               "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
                               "8081828384858687888990919293949596979899";

// The 18 digits of s, 10^17 <= s < 10^18, and the decimal exponent E with
// 10^(E-1) <= |v| < 10^E.
struct ScaledDigits {
    std::uint64_t S;
    long long E;
};

// The stages of FormatReal:
//   1. zero, of either sign, is "0";
//   2. the digits D and the decimal exponent E, |v| about 0.D x 10^E with
//   10^(E-1) <= |v| < 10^E before the rounding of 2.5:
//     2.1 E estimated from the binary exponent k of v;
//     2.2 s := |v| x 10^(18-E), rounded to an integer;
//     2.3 s := s / 10 rounded, E := E + 1, when s has 19 digits;
//     2.4 s now has exactly 18 digits;
//     2.5 15 digits kept, rounded on the 16th alone, trailing zeros dropped;
//   3. the layout: fixed notation for -3 <= E <= 15, scientific otherwise.

// Steps 2.1 to 2.4, for a = |v| and k = BinaryExponent(v).
ScaledDigits ScaleTo18Digits(Extended a, long long k)
{
    constexpr std::uint64_t kTenTo17 = 100000000000000000;
    constexpr std::uint64_t kTenTo18 = 1000000000000000000;
    // Step 2.1: 19728 / 65536 approximates log10(2) from below; the shift
    // floors toward minus infinity for negative k too. E may come out one
    // too low (fixed in step 2.3) or, near 2^-681 and 2^-877, one too high
    // (fixed just below).
    long long E = ((k * 19728) >> 16) + 1;
    // Step 2.2: nearest integer, ties to even. a x 10^(18-E) < 10^19 < 2^64.
    std::uint64_t s = RoundToUnsigned(ScaleByPowerOfTen(a, 18 - E));
    if (s < kTenTo17) {
        --E;
        s = RoundToUnsigned(ScaleByPowerOfTen(a, 18 - E));
    }
    // Step 2.3: E was one too low. The quotient is rounded to 64 bits first
    // and then to an integer, two roundings, as an extended division gives.
    if (s >= kTenTo18) {
        s = RoundToUnsigned(Extended::FromUnsigned(s) / 10.0);
        ++E;
    }
    // Step 2.4: s now has exactly 18 digits.
    return {s, E};
}

// The 18 digits of s, 10^17 <= s < 10^18, into digits[0 .. 18): two 9-digit
// halves peeled two digits at a time in 32-bit arithmetic, short independent
// chains instead of 18 dependent 64-bit divisions.
void WriteDigits(std::uint64_t s, char* digits)
{
    auto high = static_cast<std::uint32_t>(s / 1000000000u);
    auto low = static_cast<std::uint32_t>(s % 1000000000u);
    for (int j = 7; j >= 1; j -= 2) {
        std::memcpy(digits + j, kDigitPairs + 2 * (high % 100), 2);
        std::memcpy(digits + 9 + j, kDigitPairs + 2 * (low % 100), 2);
        high /= 100;
        low /= 100;
    }
    digits[0] = static_cast<char>('0' + high);
    digits[9] = static_cast<char>('0' + low);
}

// Step 2.5 on the 18 digits: the 16th digit alone decides, 15 are kept, and
// a carry past the first digit leaves "1" and one more in E. Returns how
// many digits remain once trailing zeros are dropped, 1 to 15.
int RoundTo15Digits(char* digits, long long& E)
{
    int count = 15;
    if (digits[15] >= '5') {
        int j = 14;
        while (j >= 0 && digits[j] == '9') {
            --j;
        }
        if (j < 0) {
            digits[0] = '1';
            count = 1;
            ++E;
        } else {
            ++digits[j];
            count = j + 1;
        }
    }
    // Eight zeros at a time first: "1" has fourteen to drop.
    while (count > 8 && std::memcmp(digits + count - 8, "00000000", 8) == 0)
        count -= 8;
    while (count > 1 && digits[count - 1] == '0')
        --count;
    return count;
}

// Step 3 in fixed notation, -3 <= E <= 15, for the digits D[0 .. count).
// Returns the end of what it wrote at p.
char* WriteFixed(char* p, const char* D, int count, long long E, char mark)
{
    if (E <= 0) {
        *p++ = '0';
        *p++ = mark;
        for (long long z = 0; z < -E; ++z)
            *p++ = '0';
        return std::copy(D, D + count, p);
    }
    if (count <= E) {
        p = std::copy(D, D + count, p);
        for (long long z = count; z < E; ++z)
            *p++ = '0';
        return p;
    }
    p = std::copy(D, D + E, p);
    *p++ = mark;
    return std::copy(D + E, D + count, p);
}

// Step 3 in scientific notation: D[0], the mark and the other digits if
// there are any, then "E" and the exponent of the first digit, E - 1.
char* WriteScientific(char* p, const char* D, int count, long long E, char mark)
{
    *p++ = D[0];
    if (count > 1) {
        *p++ = mark;
        p = std::copy(D + 1, D + count, p);
    }
    *p++ = 'E';
    // |E - 1| stays below 5000 for every extended value: at most 4 digits.
    long long e = E - 1;
    if (e < 0) {
        *p++ = '-';
        e = -e;
    }
    char reversed[4];
    int r = 0;
    do {
        reversed[r++] = static_cast<char>('0' + e % 10);
        e /= 10;
    } while (e != 0);
    while (r > 0)
        *p++ = reversed[--r];
    return p;
}

} // namespace

std::string FormatReal(Extended v, char mark)
{
    // Step 1: zero, of either sign.
    if (v.IsZero())
        return "0";
    // Registers hold only finite values; these never reach the display, but
    // the routine must not fail on them.
    if (v.IsNaN())
        return "NAN";
    if (v.IsInf())
        return v.SignBit() ? "-INF" : "INF";

    // Step 2: the digits and the decimal exponent.
    auto [s, E] = ScaleTo18Digits(Abs(v), BinaryExponent(v));
    char digits[18];
    WriteDigits(s, digits);
    const int count = RoundTo15Digits(digits, E);

    // Step 3: the layout, written into a buffer so the result string is built
    // once. The longest text is 23 bytes: "-" 15 digits, the mark, "E-4951".
    char buffer[32];
    char* p = buffer;
    if (v.SignBit())
        *p++ = '-';
    if (E >= -3 && E <= 15)
        p = WriteFixed(p, digits, count, E, mark);
    else
        p = WriteScientific(p, digits, count, E, mark);
    return std::string(buffer, p);
}
