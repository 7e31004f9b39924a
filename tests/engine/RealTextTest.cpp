#include "DecimalMarkGuard.h"
#include "Errors.h"
#include "FloatMath.h"
#include "HexFloat.h"
#include "RealText.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <optional>

namespace {

class RealText : public ::testing::Test {
    DecimalMarkGuard comma_{','};
};

struct ParseCase {
    const char* Text;
    std::optional<long double> Value; // empty: rejected
};

TEST_F(RealText, ParseRealTable)
{
    const ParseCase cases[] = {
        {"12,5", 12.5L}, {" 12,5 ", 12.5L}, {"+12,5", 12.5L}, {",5", 0.5L}, {"5,", 5.0L},
        {",", 0.0L}, {"0042", 42.0L}, {"1e3", 1000.0L}, {"1E3", 1000.0L}, {"1E+3", 1000.0L},
        {"1E-3", 0.001L}, {"1E", 1.0L}, {"1E+", 1.0L}, {"1E-", 1.0L}, {",E5", 0.0L}, {"-2,5e-0", -2.5L},
        // 10^500, 10^4932 and 10^-400 as the scaling rounds them, which here
        // is also the correctly rounded value; tests/engine/exact-scale.py.
        {"1E0500", 0xf.9b2ff649b8695d7p+1657L},
        {"1E4932", 0xd.72cb2a95c7ef6cdp+16380L}, {"1E-400", 0x9.5fe7e07c91efafap-1332L},
        {"1E-4999", 0.0L}, {"0E4999", 0.0L}, {"  7  ", 7.0L},
        {"", std::nullopt}, {"   ", std::nullopt}, {"-", std::nullopt}, {"+", std::nullopt},
        {"E5", std::nullopt}, {"1.5", std::nullopt}, {"1 000", std::nullopt},
        {"12,5,3", std::nullopt}, {"1E 3", std::nullopt}, {"- 5", std::nullopt},
        {"0x10", std::nullopt}, {"$10", std::nullopt}, {"INF", std::nullopt},
        {"NAN", std::nullopt}, {"\t1", std::nullopt}, {"1\t", std::nullopt},
        {"1E5000", std::nullopt}, {"1E4933", std::nullopt}, {"1E4999", std::nullopt},
        {"1E+-3", std::nullopt}, {"1e3e3", std::nullopt}, {"5 ,", std::nullopt}, {"++1", std::nullopt},
    };
    for (const ParseCase& c : cases) {
        SCOPED_TRACE(std::string("text \"") + c.Text + "\"");
        if (c.Value) {
            const long double got = ParseReal(c.Text);
            EXPECT_EQ(got, *c.Value) << Describe(got) << " vs " << Describe(*c.Value);
        } else {
            try {
                const long double got = ParseReal(c.Text);
                ADD_FAILURE() << "accepted as " << Describe(got);
            } catch (const EConvertError& e) {
                EXPECT_EQ(std::string(e.what()),
                          std::string("'") + c.Text + "' is not a valid floating point value");
            }
        }
    }
}

TEST_F(RealText, NegativeZeroAndLongMantissas)
{
    EXPECT_TRUE(std::signbit(ParseReal("-,")));
    EXPECT_TRUE(std::signbit(ParseReal("-0")));
    EXPECT_EQ(FormatReal(ParseReal("-0")), "0");
    // Beyond 19 digits each accumulation step rounds.
    EXPECT_EQ(FormatReal(ParseReal("1234567890123456789012345")), "1,23456789012346E24");
    // A mantissa that overflows the extended range rejects the text.
    EXPECT_THROW(ParseReal(std::string(5000, '9')), EConvertError);
    EXPECT_EQ(ParseReal("0," + std::string(100000, '0') + "1"), 0.0L);
}

TEST_F(RealText, DecimalMarkIsReadAtEveryCall)
{
    SetDecimalMark('.');
    EXPECT_EQ(ParseReal("1.5"), 1.5L);
    EXPECT_THROW(ParseReal("1,5"), EConvertError);
    EXPECT_EQ(FormatReal(-2.5L), "-2.5");
    SetDecimalMark(',');
    EXPECT_EQ(ParseReal("1,5"), 1.5L);
    EXPECT_THROW(ParseReal("1.5"), EConvertError);
    EXPECT_EQ(FormatReal(-2.5L), "-2,5");
}

struct StoreCase {
    const char* Text;
    std::optional<double> Stored; // empty: EOverflow
};

TEST_F(RealText, RegisterStoreRoundsToDouble)
{
    const StoreCase cases[] = {
        {"1E308", 1e308},
        {"1,7976931348623158E308", DBL_MAX},
        {"-1,7976931348623158E308", -DBL_MAX},
        {"1,7976931348623159E308", std::nullopt},
        {"-1,7976931348623159E308", std::nullopt},
        {"1E309", std::nullopt},
        {"1E0500", std::nullopt},
        {"1E-400", 0.0},
        {"1E-4999", 0.0},
        {"1E-320", 1e-320},
        {"0,1", 0.1},
    };
    for (const StoreCase& c : cases) {
        SCOPED_TRACE(std::string("text \"") + c.Text + "\"");
        double reg = 42.0;
        if (c.Stored) {
            reg = RoundToRegister(ParseReal(c.Text));
            EXPECT_EQ(reg, *c.Stored);
        } else {
            try {
                reg = RoundToRegister(ParseReal(c.Text));
                ADD_FAILURE() << "stored " << reg;
            } catch (const EOverflow& e) {
                EXPECT_STREQ(e.what(), "Floating point overflow");
            }
            EXPECT_EQ(reg, 42.0);
        }
    }
    EXPECT_EQ(FormatReal(RoundToRegister(ParseReal("1E-320"))), "9,99988867182683E-321");
}

struct FormatCase {
    long double Value;
    const char* Text;
};

TEST_F(RealText, FormatRealTable)
{
    const long double tenTo300 = 1e300;
    const FormatCase cases[] = {
        {15.0L, "15"},
        {1500.0L, "1500"},
        {0.5L, "0,5"},
        {-2.5L, "-2,5"},
        {1234.5L, "1234,5"},
        {12345678901234.56L, "12345678901234,6"},
        {1.0L / 3.0L, "0,333333333333333"},
        {2.0L / 3.0L, "0,666666666666667"},
        {static_cast<long double>(0.1) + static_cast<long double>(0.2), "0,3"},
        {999999999999999.0L, "999999999999999"},
        {999999999999999.4L, "999999999999999"},
        {999999999999999.5L, "1E15"},
        {1e15L, "1E15"},
        {1e16L, "1E16"},
        {123456789012345678.0L, "1,23456789012346E17"},
        {0.0001L, "0,0001"},
        {0.000123L, "0,000123"},
        {0.00001L, "1E-5"},
        {0.0000123L, "1,23E-5"},
        {0.000001L, "1E-6"},
        {tenTo300 * tenTo300 * tenTo300, "1E900"},
        {0.0L, "0"},
        {-0.0L, "0"},
        {-1e-7L, "-1E-7"},
        {1e100L, "1E100"},
        {2147483648.0L, "2147483648"},
        {LDBL_MAX, "1,18973149535723E4932"},
        {LDBL_TRUE_MIN, "3,64519953188247E-4951"},
        {0x1p16383L, "5,94865747678616E4931"},
        {static_cast<long double>(1e-320), "9,99988867182683E-321"},
    };
    for (const FormatCase& c : cases)
        EXPECT_EQ(FormatReal(c.Value), c.Text) << Describe(c.Value);
}

// Values whose first estimate of the decimal exponent is one too high.
TEST_F(RealText, FormatRealCorrectsAHighExponentEstimate)
{
    for (const char* text : {"9,98E-206", "9,99E-206", "1E-205", "9,95E-265", "9,97E-265", "1,5E-264"}) {
        SCOPED_TRACE(text);
        const double reg = RoundToRegister(ParseReal(text));
        EXPECT_EQ(FormatReal(reg), text);
    }
    for (int k : {-681, -877}) {
        for (long double v : {std::ldexp(1.0L, k), std::nextafter(std::ldexp(2.0L, k), 0.0L)}) {
            const std::string text = FormatReal(v);
            const long double back = ParseReal(text);
            EXPECT_NEAR(static_cast<double>(back / v), 1.0, 1e-14) << text << " from " << Describe(v);
        }
    }
}

// Written text parses back to within the shown 15 digits, and writing that
// value gives the same text again.
TEST_F(RealText, FormatThenParseIsAFixedPoint)
{
    std::uint64_t seed = 0x9E3779B97F4A7C15u;
    for (int i = 0; i < 20000; ++i) {
        seed = seed * 6364136223846793005u + 1442695040888963407u;
        const double d = std::ldexp(static_cast<double>(seed >> 11) / 9007199254740992.0 + 0.5,
                                    static_cast<int>((seed & 0x7FF) % 2000) - 1000);
        const std::string text = FormatReal(d);
        const std::string again = FormatReal(RoundToRegister(ParseReal(text)));
        ASSERT_EQ(again, text) << "seed step " << i << " value " << Describe(d);
    }
}

} // namespace
