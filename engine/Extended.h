#pragma once

#include <bit>
#include <compare>
#include <cstdint>
#include <limits>
#include <stdexcept>
#include <utility>

// The extended value: IEEE 754 double-extended, held in plain fields so that
// nothing depends on byte order or on what the machine's long double is.
//   normal:    biased exponent 1..32766, leading bit set,
//              value 1.f x 2^(exponent - 16383)
//   subnormal: biased exponent 0, leading bit clear, value 0.f x 2^-16382
//              (zero when the significand is 0)
//   infinity:  biased exponent 32767, significand 2^63; NaN: any other one
//              with the leading bit set
// Only these canonical encodings are values here: the x87 unit's unnormals,
// pseudo-zeros, pseudo-denormals, pseudo-infinities and pseudo-NaNs, which
// MPFR would read as other numbers, are refused by FromBits. The arithmetic
// (Extended.cpp) is MPFR's at 64 bits, rounding to nearest with ties to
// even, in the exponent range and with the subnormals that FloatEnv makes
// sure of at every operation: each is rounded once, as the x87 unit does. The
// NaN it produces is the quiet 0xC000000000000000 with MPFR's sign (see
// Extended.cpp).
struct Extended {
    std::uint64_t Significand = 0;
    // Bit 15 the sign, bits 0..14 the biased exponent.
    std::uint16_t SignExponent = 0;

    static constexpr int kBias = 16383;
    static constexpr std::uint16_t kExponentMask = 0x7FFF;
    static constexpr std::uint16_t kSignBit = 0x8000;
    static constexpr std::uint64_t kLeadingBit = std::uint64_t{1} << 63;

    constexpr Extended() = default;

    // Every double is exact in extended, so the conversion is implicit.
    constexpr Extended(double d); // NOLINT(google-explicit-constructor)
    // A long double would pass through double and lose bits without a word.
    Extended(long double) = delete;

    // A canonical encoding, as above; any other throws std::invalid_argument
    // (in a constant expression, fails to compile).
    static constexpr Extended FromBits(std::uint64_t significand, std::uint16_t signExponent)
    {
        const bool leading = (significand & kLeadingBit) != 0;
        if (leading != ((signExponent & kExponentMask) != 0))
            throw std::invalid_argument("not a canonical extended encoding");
        Extended x;
        x.Significand = significand;
        x.SignExponent = signExponent;
        return x;
    }

    // Exact, for every 64-bit integer.
    static constexpr Extended FromUnsigned(std::uint64_t m, bool negative = false);
    static constexpr Extended FromInteger(std::int64_t n)
    {
        const bool negative = n < 0;
        const std::uint64_t m =
            negative ? std::uint64_t{0} - static_cast<std::uint64_t>(n) : static_cast<std::uint64_t>(n);
        return FromUnsigned(m, negative);
    }

    static constexpr Extended Infinity(bool negative = false)
    {
        return FromBits(kLeadingBit, static_cast<std::uint16_t>(kExponentMask | (negative ? kSignBit : 0)));
    }

    constexpr int BiasedExponent() const { return SignExponent & kExponentMask; }
    constexpr bool SignBit() const { return (SignExponent & kSignBit) != 0; }
    constexpr bool IsZero() const { return BiasedExponent() == 0 && Significand == 0; }
    constexpr bool IsInf() const { return BiasedExponent() == kExponentMask && Significand == kLeadingBit; }
    constexpr bool IsNaN() const { return BiasedExponent() == kExponentMask && Significand != kLeadingBit; }
    constexpr bool IsFinite() const { return BiasedExponent() != kExponentMask; }

    // The same sign, exponent and significand: tells -0 from 0, unlike ==.
    constexpr bool SameBits(const Extended& other) const
    {
        return Significand == other.Significand && SignExponent == other.SignExponent;
    }
};

static_assert(std::numeric_limits<double>::is_iec559, "registers are IEEE 754 doubles");

constexpr Extended Extended::FromUnsigned(std::uint64_t m, bool negative)
{
    const std::uint16_t sign = negative ? kSignBit : 0;
    if (m == 0)
        return FromBits(0, sign);
    const int shift = std::countl_zero(m);
    return FromBits(m << shift, static_cast<std::uint16_t>(sign | (kBias + 63 - shift)));
}

constexpr Extended::Extended(double d)
{
    // A double's fields: 1 sign bit, 11 exponent bits biased by 1023, 52
    // fraction bits with the leading bit implicit for normal numbers.
    const auto bits = std::bit_cast<std::uint64_t>(d);
    const auto sign = static_cast<std::uint16_t>((bits >> 48) & kSignBit);
    const int exponent = static_cast<int>((bits >> 52) & 0x7FF);
    const std::uint64_t fraction = bits & ((std::uint64_t{1} << 52) - 1);
    if (exponent == 0x7FF) {
        Significand = kLeadingBit | (fraction << 11);
        SignExponent = sign | kExponentMask;
    } else if (exponent != 0) {
        Significand = kLeadingBit | (fraction << 11);
        SignExponent = static_cast<std::uint16_t>(sign | (exponent - 1023 + kBias));
    } else if (fraction != 0) {
        // A subnormal double, fraction x 2^-1074, is normal in extended.
        const int shift = std::countl_zero(fraction);
        Significand = fraction << shift;
        SignExponent = static_cast<std::uint16_t>(sign | (kBias - 1011 - shift));
    } else {
        SignExponent = sign;
    }
}

// Correctly rounded to 64 bits, ties to even; overflow gives infinity and
// tiny results become subnormal or zero. None of these raises an error: the
// checked forms are in FloatMath.h.
Extended operator+(Extended a, Extended b);
Extended operator-(Extended a, Extended b);
Extended operator*(Extended a, Extended b);
Extended operator/(Extended a, Extended b);
Extended Sqrt(Extended x);
// Correctly rounded sine and cosine of x radians, for any finite x.
Extended Sin(Extended x);
Extended Cos(Extended x);
// The exact remainder of x / y truncated, with the sign of x (C's fmod).
Extended Fmod(Extended x, Extended y);
// The nearest double, ties to even, subnormal doubles included; infinity
// beyond the double range. Integer code: the processor's modes cannot
// change it.
double ToDouble(Extended x);

// The extended value of (-1)^negative x 0.significand x 2^e, MPFR's form of a
// 64-bit number (leading bit set), already rounded onto the extended grid.
// In the extended range the result always fits; one outside it (an exponent
// past 15 bits, or a tiny value not on the subnormal grid) can come only from
// MPFR computing in another range than the engine's, and is refused with
// EInvalidOp and a detail for the developer (FloatEnv.h), never wrapped into
// the field: "Invalid floating point operation." in the box, as for any
// operation that gives no value.
//   (false, 2^63, 1) -> 1   (false, 2^63, -16381) -> the smallest normal
//   (false, 2^63, -16444) -> the smallest subnormal
//   (false, 2^63, 16385) and (false, 2^63 + 1, -16382) -> EInvalidOp
Extended FromMpfrFields(bool negative, std::uint64_t significand, long long e);

constexpr Extended operator-(Extended x)
{
    x.SignExponent ^= Extended::kSignBit;
    return x;
}

constexpr Extended Abs(Extended x)
{
    x.SignExponent &= static_cast<std::uint16_t>(~Extended::kSignBit);
    return x;
}

// Numeric order, as for IEEE values: -0 == 0, NaN is unordered.
constexpr std::partial_ordering operator<=>(const Extended& a, const Extended& b)
{
    if (a.IsNaN() || b.IsNaN())
        return std::partial_ordering::unordered;
    if (a.IsZero() && b.IsZero())
        return std::partial_ordering::equivalent;
    // Magnitudes order as (exponent, significand) pairs, subnormals included.
    const auto magnitude = [](const Extended& x) { return std::pair{x.BiasedExponent(), x.Significand}; };
    if (a.SignBit() != b.SignBit())
        return a.SignBit() ? std::partial_ordering::less : std::partial_ordering::greater;
    const auto order = magnitude(a) <=> magnitude(b);
    return a.SignBit() ? 0 <=> order : order;
}

constexpr bool operator==(const Extended& a, const Extended& b)
{
    return (a <=> b) == 0;
}

// floor(log2 |x|) for a finite non-zero x: the exponent of its leading bit.
constexpr long long BinaryExponent(Extended x)
{
    if (x.BiasedExponent() != 0)
        return x.BiasedExponent() - Extended::kBias;
    return 1 - Extended::kBias - std::countl_zero(x.Significand);
}

// x rounded to the nearest integer, ties to even, for 0 <= x < 2^64.
constexpr std::uint64_t RoundToUnsigned(Extended x)
{
    // Zero and the subnormals are far below one half.
    if (x.BiasedExponent() == 0)
        return 0;
    // x = Significand x 2^-shift.
    const long long shift = 63 - BinaryExponent(x);
    if (shift <= 0)
        return x.Significand;
    if (shift > 64)
        return 0;
    const std::uint64_t whole = shift == 64 ? 0 : x.Significand >> shift;
    const std::uint64_t rest = shift == 64 ? x.Significand : x.Significand & ((std::uint64_t{1} << shift) - 1);
    const std::uint64_t half = std::uint64_t{1} << (shift - 1);
    return whole + ((rest > half || (rest == half && (whole & 1) != 0)) ? 1 : 0);
}

// x truncated toward zero, for -2^63 <= x < 2^63.
constexpr std::int64_t TruncateToInteger(Extended x)
{
    if (x.BiasedExponent() == 0 || BinaryExponent(x) < 0)
        return 0;
    const std::uint64_t magnitude = x.Significand >> (63 - BinaryExponent(x));
    // Modular, so that -2^63 comes out right.
    return static_cast<std::int64_t>(x.SignBit() ? std::uint64_t{0} - magnitude : magnitude);
}
