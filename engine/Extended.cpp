#include "Extended.h"

#include "FloatEnv.h"

#include "Mpfr.h"

#include <climits>
#include <string>

namespace {

constexpr mpfr_prec_t kPrecision = 64;
constexpr int kLimbBits = static_cast<int>(sizeof(mp_limb_t) * CHAR_BIT);
static_assert(kLimbBits == 64 || kLimbBits == 32, "a significand is one 64-bit limb or two 32-bit ones");
constexpr int kLimbs = 64 / kLimbBits;

// MPFR writes x = 0.1f x 2^e; the same x as an Extended is 1.f x 2^(e - 1),
// so a normal Extended of biased exponent b has e = b - 16382. Below the
// smallest normal, e = -16381, the value is subnormal.
constexpr mpfr_exp_t kExponentOffset = Extended::kBias - 1;
constexpr mpfr_exp_t kSmallestNormalExponent = 1 - kExponentOffset;

// Encodings canonical by construction, without FromBits's check.
Extended Fields(std::uint64_t significand, std::uint16_t signExponent)
{
    Extended x;
    x.Significand = significand;
    x.SignExponent = signExponent;
    return x;
}

// An MPFR number whose significand lives in this object, on the stack: MPFR's
// custom interface, so operands and results take no heap of their own. MPFR's
// own temporaries may: with MPFR 4.2, mpfr_sin and mpfr_cos allocate two
// blocks a call and mpfr_subnormalize (a result below the normal range) one;
// +, -, x, /, the square root and mpfr_fmod allocated nothing when counted.
// MPFR promises neither. The limbs come least significant first.
class Operand {
public:
    Operand() { mpfr_custom_init_set(value_, MPFR_ZERO_KIND, 0, kPrecision, limbs_); }

    explicit Operand(const Extended& x)
    {
        const int sign = x.SignBit() ? -1 : 1;
        if (x.IsNaN()) {
            mpfr_custom_init_set(value_, MPFR_NAN_KIND, 0, kPrecision, limbs_);
        } else if (x.IsInf()) {
            mpfr_custom_init_set(value_, sign * MPFR_INF_KIND, 0, kPrecision, limbs_);
        } else if (x.IsZero()) {
            mpfr_custom_init_set(value_, sign * MPFR_ZERO_KIND, 0, kPrecision, limbs_);
        } else {
            // A subnormal significand is shifted up until its leading bit is
            // set, as MPFR keeps every number normalised.
            const int shift = x.BiasedExponent() != 0 ? 0 : std::countl_zero(x.Significand);
            const mpfr_exp_t e =
                x.BiasedExponent() != 0 ? x.BiasedExponent() - kExponentOffset : kSmallestNormalExponent - shift;
            Store(x.Significand << shift);
            mpfr_custom_init_set(value_, sign * MPFR_REGULAR_KIND, e, kPrecision, limbs_);
        }
    }

    Operand(const Operand&) = delete;
    Operand& operator=(const Operand&) = delete;

    mpfr_ptr get() { return value_; }

    // The result of an operation that returned the ternary value t, rounded
    // again onto the subnormal grid where it is below the normal range. A NaN
    // comes out as the quiet NaN with significand 0xC000000000000000 and the
    // sign MPFR gave it, not the x87 unit's "indefinite" (always negative,
    // or the operand's own NaN); no NaN reaches a register or the display,
    // as every operation that could make one raises EInvalidOp first.
    // The exponent's fit is FromMpfrFields's to check.
    Extended Result(int t)
    {
        if (mpfr_regular_p(value_) && mpfr_get_exp(value_) < kSmallestNormalExponent)
            Mpfr().Subnormalize(value_, t, MPFR_RNDN);
        const std::uint16_t sign = mpfr_signbit(value_) ? Extended::kSignBit : std::uint16_t{0};
        if (mpfr_nan_p(value_))
            return Extended::FromBits(Extended::kLeadingBit | (Extended::kLeadingBit >> 1),
                                      static_cast<std::uint16_t>(sign | Extended::kExponentMask));
        if (mpfr_inf_p(value_))
            return Extended::Infinity(sign != 0);
        if (mpfr_zero_p(value_))
            return Extended::FromBits(0, sign);
        return FromMpfrFields(sign != 0, Load(), mpfr_get_exp(value_));
    }

private:
    void Store(std::uint64_t significand)
    {
        for (int i = 0; i < kLimbs; ++i)
            limbs_[i] = static_cast<mp_limb_t>(significand >> (i * kLimbBits));
    }

    std::uint64_t Load() const
    {
        std::uint64_t significand = 0;
        for (int i = 0; i < kLimbs; ++i)
            significand |= static_cast<std::uint64_t>(limbs_[i]) << (i * kLimbBits);
        return significand;
    }

    mp_limb_t limbs_[kLimbs] = {};
    mpfr_t value_;
};

template <typename Op>
Extended Binary(Op op, const Extended& a, const Extended& b)
{
    UseFloatEnvironment();
    Operand x(a);
    Operand y(b);
    Operand r;
    return r.Result(op(r.get(), x.get(), y.get(), MPFR_RNDN));
}

template <typename Op>
Extended Unary(Op op, const Extended& a)
{
    UseFloatEnvironment();
    Operand x(a);
    Operand r;
    return r.Result(op(r.get(), x.get(), MPFR_RNDN));
}

} // namespace

Extended operator+(Extended a, Extended b)
{
    return Binary(Mpfr().Add, a, b);
}

Extended operator-(Extended a, Extended b)
{
    return Binary(Mpfr().Sub, a, b);
}

Extended operator*(Extended a, Extended b)
{
    return Binary(Mpfr().Mul, a, b);
}

Extended operator/(Extended a, Extended b)
{
    return Binary(Mpfr().Div, a, b);
}

Extended Sqrt(Extended x)
{
    return Unary(Mpfr().Sqrt, x);
}

Extended Sin(Extended x)
{
    return Unary(Mpfr().Sin, x);
}

Extended Cos(Extended x)
{
    return Unary(Mpfr().Cos, x);
}

Extended Fmod(Extended x, Extended y)
{
    return Binary(Mpfr().Fmod, x, y);
}

Extended FromMpfrFields(bool negative, std::uint64_t significand, long long e)
{
    const std::uint16_t sign = negative ? Extended::kSignBit : std::uint16_t{0};
    const long long biased = e + kExponentOffset;
    const auto refuse = [&] {
        RaiseInvalidOp("an MPFR result of exponent " + std::to_string(e) +
                       " does not fit the extended format: the thread's exponent range was not the engine's");
    };
    if (biased >= Extended::kExponentMask)
        refuse();
    if (biased >= 1)
        return Fields(significand, static_cast<std::uint16_t>(sign | biased));
    // Subnormal: once rounded onto the subnormal grid the 1 - biased bits
    // shifted out are zero, and at least the lowest one is kept.
    const long long shift = 1 - biased;
    if (shift > 63 || (significand & ((std::uint64_t{1} << shift) - 1)) != 0)
        refuse();
    return Fields(significand >> shift, sign);
}

// In integer code from the fields, not through mpfr_get_d: that scales
// subnormal doubles with the processor's double arithmetic, which
// flush-to-zero, denormals-are-zero and the rounding mode would change.
//   1 + 2^-53 -> 1 (a tie, to even)   2^-1075 -> 0 (a tie, to even)
//   3 x 2^-1075 -> 2^-1073   the largest extended value -> infinity
double ToDouble(Extended x)
{
    const std::uint64_t sign = x.SignBit() ? std::uint64_t{1} << 63 : 0;
    // No NaN reaches a register; this is the one mpfr_get_d gave on x86.
    if (x.IsNaN())
        return std::bit_cast<double>(0xFFF8000000000000);
    if (x.IsInf())
        return std::bit_cast<double>(sign | 0x7FF0000000000000);
    // Zero and the extended subnormals, all below 2^-16382, round to zero.
    if (x.BiasedExponent() == 0)
        return std::bit_cast<double>(sign);
    // Step 1: x = Significand x 2^(k - 63) with the leading bit set. A normal
    // double keeps 53 of the 64 bits; below 2^-1022 the double's grid is
    // 2^-1074, so more are dropped, and past 64 of them nothing is kept.
    const long long k = BinaryExponent(x);
    if (k > 1023)
        return std::bit_cast<double>(sign | 0x7FF0000000000000);
    const long long dropped = k >= -1022 ? 11 : -1011 - k;
    if (dropped > 64)
        return std::bit_cast<double>(sign);
    // Step 2: round the kept bits to nearest, ties to even. With 64 dropped
    // bits the kept part is 0 and the half is 2^63: Significand >= 2^63 is
    // at least half, a tie only at exactly 2^63.
    const std::uint64_t kept = dropped == 64 ? 0 : x.Significand >> dropped;
    const std::uint64_t rest = dropped == 64 ? x.Significand : x.Significand & ((std::uint64_t{1} << dropped) - 1);
    const std::uint64_t half = std::uint64_t{1} << (dropped - 1);
    const std::uint64_t m = kept + ((rest > half || (rest == half && (kept & 1) != 0)) ? 1 : 0);
    // Step 3: the fields. A subnormal's m < 2^52 is its fraction with exponent
    // field 0; one that rounded up to 2^52 is the smallest normal, field 1.
    // A normal's m in [2^52, 2^53] carries its leading bit into the exponent
    // field, so adding k + 1022 above it gives field k + 1023; m = 2^53 after
    // rounding moves to the next binade, and past 2^1023 to infinity's bits.
    if (k < -1022)
        return std::bit_cast<double>(sign | m);
    return std::bit_cast<double>(sign | ((static_cast<std::uint64_t>(k + 1022) << 52) + m));
}
