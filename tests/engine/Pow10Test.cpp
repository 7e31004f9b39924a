#include "HexFloat.h"
#include "Pow10.h"

#include <gtest/gtest.h>

#include <mpfr.h>

namespace {

// MPFR's 10^n, correctly rounded once to 64 bits, is an oracle independent
// of the literal tables.
Extended Reference(int exponent)
{
    mpfr_t x;
    mpfr_init2(x, 64);
    mpfr_ui_pow_ui(x, 10, static_cast<unsigned long>(exponent), MPFR_RNDN);
    const Extended v = FromMpfr(x);
    mpfr_clear(x);
    return v;
}

TEST(Pow10, TablesAreExactlyRoundedPowers)
{
    for (std::size_t k = 0; k < kPow10Small.size(); ++k)
        EXPECT_TRUE(kPow10Small[k].SameBits(Reference(static_cast<int>(k)))) << "10^" << k;
    for (std::size_t k = 0; k < kPow10Medium.size(); ++k)
        EXPECT_TRUE(kPow10Medium[k].SameBits(Reference(32 * static_cast<int>(k + 1)))) << "10^" << 32 * (k + 1);
    for (std::size_t k = 0; k < kPow10Large.size(); ++k)
        EXPECT_TRUE(kPow10Large[k].SameBits(Reference(512 * static_cast<int>(k + 1)))) << "10^" << 512 * (k + 1);
}

// The hex literals are the documented factor order worked in exact rational
// arithmetic, each power and each product rounded to 64 bits, ties to even:
// tests/engine/exact-scale.py prints them.
TEST(Pow10, ScaleAppliesFactorsInOrder)
{
    EXPECT_EQ(ScaleByPowerOfTen(3.0, 0), 3.0);
    EXPECT_EQ(ScaleByPowerOfTen(1.0, 27), "1e27"_ext); // exact
    // 10^4932: 10^4 * 10^320 * 10^4608, each product rounded.
    EXPECT_EQ(ScaleByPowerOfTen(1.0, 4932), "0xd.72cb2a95c7ef6cdp+16380"_ext);
    EXPECT_EQ(ScaleByPowerOfTen(5.0, -1), 0.5);
    // All three factors divide: ((x / 10^31) / 10^480) / 10^4608. For x = 1
    // the result is below the smallest subnormal; near the top of the range
    // it is one ulp above the correctly rounded 0x8.4857ee0a887a791p-625,
    // which only this order of roundings gives.
    EXPECT_EQ(ScaleByPowerOfTen(1.0, -5119), 0.0);
    EXPECT_EQ(ScaleByPowerOfTen("0x1p16383"_ext, -5119), "0x8.4857ee0a887a792p-625"_ext);
    EXPECT_EQ(ScaleByPowerOfTen(1.0, -5120), 0.0);
    EXPECT_EQ(ScaleByPowerOfTen("1e300"_ext, -1000000), 0.0);
}

} // namespace
