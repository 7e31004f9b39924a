#include "Extended.h"
#include "HexFloat.h"
#include "ProcessorModes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <limits>
#include <random>
#include <stdexcept>
#include <utility>

namespace {

// The leading significand bit is stored explicitly: normal numbers have it set, while subnormals
// have it clear together with an exponent field of 0.
constexpr std::uint64_t kLead = Extended::kLeadingBit;
constexpr Extended kSmallestSubnormal = Extended::FromBits(1, 0);
constexpr Extended kSmallestNormal = Extended::FromBits(kLead, 1);
// All significand bits set, with the exponent field one below 0x7FFF, which is kept for infinities
// and NaNs.
constexpr Extended kLargest = Extended::FromBits(~std::uint64_t{0}, 0x7FFE);

struct OpCase {
    const char* What;
    Extended Got;
    Extended Expected;
};

// Worked by hand from the format: the bits, not the decimal values, decide.
TEST(Extended, EachOperationRoundsOnceOntoTheExtendedGrid)
{
    // Halving the smallest subnormal gives a tie between 0 and 1 unit, and the even one is 0;
    // three units halved are 1.5, which goes to 2. Three quarters of a unit is no tie and rounds
    // up to 1.
    const OpCase cases[] = {
        // 1/3 = 0.0101..., 64 bits kept, the rest 0.0101... of an ulp rounds up.
        {"1 / 3", Extended(1.0) / 3.0, Extended::FromBits(0xAAAAAAAAAAAAAAAB, Extended::kBias - 2)},
        // 1 + 2^-64 is a tie between 1 and 1 + 2^-63: to even, 1.
        {"1 + 2^-64", Extended(1.0) + "0x1p-64"_ext, 1.0},
        {"1 + 3 * 2^-64", Extended(1.0) + "0x3p-64"_ext, Extended::FromBits(kLead | 2, Extended::kBias)},
        {"sqrt 2", Sqrt(2.0), Extended::FromBits(0xB504F333F9DE6484, Extended::kBias)},
        // Subnormal results are rounded once, on the subnormal grid.
        {"smallest normal / 2", kSmallestNormal / 2.0, Extended::FromBits(kLead >> 1, 0)},
        {"smallest subnormal / 2", kSmallestSubnormal / 2.0, 0.0},
        {"3 x smallest subnormal / 2", Extended::FromBits(3, 0) / 2.0, Extended::FromBits(2, 0)},
        {"smallest subnormal x 0.75", kSmallestSubnormal * 0.75, kSmallestSubnormal},
        {"smallest normal - smallest subnormal", kSmallestNormal - kSmallestSubnormal, Extended::FromBits(~kLead, 0)},
        {"largest x 2", kLargest * 2.0, Extended::Infinity()},
        {"-largest - largest", -kLargest - kLargest, Extended::Infinity(true)},
        {"fmod(-7, 2)", Fmod(-7.0, 2.0), -1.0},
        {"sin 0", Sin(0.0), 0.0},
        {"cos 0", Cos(0.0), 1.0},
    };
    // SameBits tells 0 from -0, which == would not.
    for (const OpCase& c : cases)
        EXPECT_TRUE(c.Got.SameBits(c.Expected)) << c.What << ": " << Describe(c.Got) << " vs " << Describe(c.Expected);
}

TEST(Extended, DoublesAndIntegersConvertExactly)
{
    const double tiny = std::numeric_limits<double>::denorm_min();
    EXPECT_TRUE(Extended(tiny).SameBits(Extended::FromBits(kLead, Extended::kBias - 1074)));
    EXPECT_TRUE(Extended(-0.0).SameBits(Extended::FromBits(0, Extended::kSignBit)));
    EXPECT_TRUE(Extended(1.5).SameBits(Extended::FromBits(kLead | (kLead >> 1), Extended::kBias)));
    EXPECT_TRUE(Extended(std::numeric_limits<double>::infinity()).IsInf());
    EXPECT_TRUE(Extended::FromInteger(INT64_MIN).SameBits(
        Extended::FromBits(kLead, Extended::kSignBit | (Extended::kBias + 63))));
    EXPECT_TRUE(Extended::FromUnsigned(UINT64_MAX).SameBits(Extended::FromBits(UINT64_MAX, Extended::kBias + 63)));
    // Into a double: ties to even, subnormal doubles on their own grid.
    // Compared as bits: with denormals-are-zero on, == would take every
    // subnormal double for zero.
    const std::pair<Extended, double> toDouble[] = {
        {Extended(tiny), tiny},
        {"0x1p-1075"_ext, 0.0},
        {-"0x1p-1075"_ext, -0.0},
        {"0x3p-1075"_ext, 2 * tiny},
        {"0x1.00000000000008p0"_ext, 1.0},
        {"0x1.00000000000018p0"_ext, 0x1.0000000000002p0},
        {"0x1.fffffffffffff8p-1023"_ext, 0x1p-1022},
        {kSmallestSubnormal, 0.0},
        {kLargest, std::numeric_limits<double>::infinity()},
        {-Extended::Infinity(), -std::numeric_limits<double>::infinity()},
    };
    for (const auto& [x, d] : toDouble)
        EXPECT_EQ(std::bit_cast<std::uint64_t>(ToDouble(x)), std::bit_cast<std::uint64_t>(d)) << Describe(x);
}

// The conversion to double against MPFR's, computed with the processor in
// its default modes: seeded random significands with every binary exponent
// from beyond the double range down past its smallest subnormal, and the
// halfway patterns of each.
TEST(Extended, ToDoubleIsMpfrsNearestDouble)
{
    std::mt19937_64 random(27);
    MpfrNumber m(64);
    int mismatches = 0;
    for (int k = -1080; k <= 1025; ++k) {
        for (int n = 0; n < 24; ++n) {
            std::uint64_t significand = random() | kLead;
            // A tie or one ulp either side of it, for each count of dropped bits.
            const int dropped = std::clamp(k >= -1022 ? 11 : -1011 - k, 1, 63);
            if (n < 6)
                significand =
                    (significand & ~((std::uint64_t{1} << dropped) - 1)) | (std::uint64_t{1} << (dropped - 1));
            if (n == 1 || n == 4)
                ++significand;
            if (n == 2 || n == 5)
                --significand;
            const Extended x = Extended::FromBits(
                significand, static_cast<std::uint16_t>((n % 2 ? Extended::kSignBit : 0) | (k + Extended::kBias)));
            SetMpfr(m.x, x);
            double expected;
            {
                const DefaultProcessorModes defaults;
                expected = mpfr_get_d(m.x, MPFR_RNDN);
            }
            const double got = ToDouble(x);
            if (std::bit_cast<std::uint64_t>(got) != std::bit_cast<std::uint64_t>(expected) && ++mismatches <= 5)
                ADD_FAILURE() << Describe(x) << ": " << std::hexfloat << got << " instead of " << expected;
        }
    }
    EXPECT_EQ(mismatches, 0) << "seed 27";
}

// The x87 unit's other encodings would reach MPFR as other numbers (an
// unnormal as a value with its leading bit ignored), so FromBits refuses them.
TEST(Extended, FromBitsTakesCanonicalEncodingsOnly)
{
    const std::pair<std::uint64_t, std::uint16_t> refused[] = {
        {kLead >> 1, 0x3FFF}, // unnormal
        {0, 0x3FFF},          // pseudo-zero
        {kLead, 0},           // pseudo-denormal
        {0, 0x7FFF},          // pseudo-infinity
        {1, 0xFFFF},          // pseudo-NaN
    };
    for (const auto& [significand, signExponent] : refused)
        EXPECT_THROW((void)Extended::FromBits(significand, signExponent), std::invalid_argument)
            << std::hex << signExponent << " " << significand;
    // The same significand was refused above with exponent 0x3FFF; it is valid with exponent field
    // 0, since the leading bit and the exponent must agree.
    EXPECT_NO_THROW((void)Extended::FromBits(kLead >> 1, Extended::kSignBit)); // -subnormal
    EXPECT_NO_THROW((void)Extended::FromBits(0, Extended::kSignBit));          // -0
}

// The one NaN the arithmetic makes: quiet, no payload (the sign is MPFR's).
TEST(Extended, TheNaNOfTheArithmetic)
{
    for (const Extended nan :
         {Extended(0.0) / 0.0, Extended::Infinity() - Extended::Infinity(), Sqrt(-1.0), Sin(Extended::Infinity())}) {
        // BiasedExponent leaves out the sign, so either sign of NaN passes.
        EXPECT_EQ(nan.BiasedExponent(), 0x7FFF);
        EXPECT_EQ(nan.Significand, kLead | (kLead >> 1));
    }
}

TEST(Extended, OrderAndIntegerRounding)
{
    EXPECT_EQ(Extended(0.0), Extended(-0.0));
    EXPECT_LT(-kLargest, -kSmallestNormal);
    EXPECT_LT(-kSmallestNormal, -kSmallestSubnormal);
    EXPECT_LT(kSmallestSubnormal, kSmallestNormal);
    EXPECT_GT(Extended::Infinity(), kLargest);
    // Identical bits on both sides still compare unequal, so a NaN has to be checked through its
    // fields or SameBits.
    EXPECT_FALSE(Extended::FromBits(kLead | 1, 0x7FFF) == Extended::FromBits(kLead | 1, 0x7FFF)) << "NaN";
    // The lowest significand bit weighs 2^(1 - 16383 - 63) = 2^-16445.
    EXPECT_EQ(BinaryExponent(kSmallestSubnormal), -16445);
    // -3 is -1.5 * 2^1; the sign plays no part in the exponent.
    EXPECT_EQ(BinaryExponent(Extended(-3.0)), 1);

    struct RoundCase {
        Extended Value;
        std::uint64_t Rounded;
        std::int64_t Truncated;
    };
    // Halves round to the even neighbour, so 1.5 and 2.5 both give 2, while truncation drops the
    // fraction and gives 1 and 2.
    const RoundCase cases[] = {
        {0.5, 0, 0},
        {0.75, 1, 0},
        {1.5, 2, 1},
        {2.5, 2, 2},
        {3.5, 4, 3},
        {kSmallestSubnormal, 0, 0},
        {"0x1p62"_ext, std::uint64_t{1} << 62, std::int64_t{1} << 62},
        {Extended::FromUnsigned(UINT64_MAX), UINT64_MAX, 0},
    };
    for (const RoundCase& c : cases) {
        EXPECT_EQ(RoundToUnsigned(c.Value), c.Rounded) << Describe(c.Value);
        // UINT64_MAX has no signed 64-bit counterpart, so this guard skips its truncation and the
        // 0 in that row is never compared.
        if (c.Value < "0x1p63"_ext) {
            EXPECT_EQ(TruncateToInteger(-c.Value), -c.Truncated) << Describe(c.Value);
        }
    }
    // -2^63 is the one value of that magnitude that fits a signed 64-bit integer.
    EXPECT_EQ(TruncateToInteger(-"0x1p63"_ext), INT64_MIN);
}

} // namespace
