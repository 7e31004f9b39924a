#include "Errors.h"
#include "FloatMath.h"
#include "HexFloat.h"
#include "KeyScript.h"
#include "RealText.h"

#include <gtest/gtest.h>

#include <bit>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

class RealText : public ::testing::Test {};

struct ParseCase {
    const char* Text;
    std::optional<Extended> Value; // empty: rejected
};

TEST_F(RealText, ParseRealTable)
{
    // The mantissa needs a digit or the mark, so ",E5" is 0 while "E5" is rejected; an exponent
    // without digits counts as zero, so "1E-" is 1. Spaces are dropped at the ends but not inside,
    // and tabs are rejected anywhere. The largest Extended is about 1,19E4932, which is why 1E4932
    // parses and 1E4933 does not.
    const ParseCase cases[] = {
        {"12,5", 12.5},
        {" 12,5 ", 12.5},
        {"+12,5", 12.5},
        {",5", 0.5},
        {"5,", 5.0},
        {",", 0.0},
        {"0042", 42.0},
        {"1e3", 1000.0},
        {"1E3", 1000.0},
        {"1E+3", 1000.0},
        {"1E-3", "0.001"_ext},
        {"1E", 1.0},
        {"1E+", 1.0},
        {"1E-", 1.0},
        {",E5", 0.0},
        {"-2,5e-0", -2.5},
        // 10^500, 10^4932 and 10^-400 as the scaling rounds them, which here
        // is also the correctly rounded value; tests/engine/exact-scale.py.
        {"1E0500", "0xf.9b2ff649b8695d7p+1657"_ext},
        {"1E4932", "0xd.72cb2a95c7ef6cdp+16380"_ext},
        {"1E-400", "0x9.5fe7e07c91efafap-1332"_ext},
        {"1E-4999", 0.0},
        {"0E4999", 0.0},
        {"  7  ", 7.0},
        {"", std::nullopt},
        {"   ", std::nullopt},
        {"-", std::nullopt},
        {"+", std::nullopt},
        {"E5", std::nullopt},
        {"1.5", std::nullopt},
        {"1 000", std::nullopt},
        {"12,5,3", std::nullopt},
        {"1E 3", std::nullopt},
        {"- 5", std::nullopt},
        {"0x10", std::nullopt},
        {"$10", std::nullopt},
        {"INF", std::nullopt},
        {"NAN", std::nullopt},
        {"\t1", std::nullopt},
        {"1\t", std::nullopt},
        {"1E5000", std::nullopt},
        {"1E4933", std::nullopt},
        {"1E4999", std::nullopt},
        {"1E+-3", std::nullopt},
        {"1e3e3", std::nullopt},
        {"5 ,", std::nullopt},
        {"++1", std::nullopt},
    };
    for (const ParseCase& c : cases) {
        SCOPED_TRACE(std::string("text \"") + c.Text + "\"");
        if (c.Value) {
            const Extended got = ParseReal(c.Text, ',');
            EXPECT_EQ(got, *c.Value) << Describe(got) << " vs " << Describe(*c.Value);
        } else {
            // Caught by hand because the message matters too: it must quote the text as given,
            // outer spaces included.
            try {
                const Extended got = ParseReal(c.Text, ',');
                ADD_FAILURE() << "accepted as " << Describe(got);
            } catch (const EConvertError& e) {
                EXPECT_EQ(std::string(e.what()), std::string("'") + c.Text + "' is not a valid floating point value");
            }
        }
    }
}

TEST_F(RealText, NegativeZeroAndLongMantissas)
{
    // The sign bit is read directly, since FormatReal writes negative zero as plain "0".
    EXPECT_TRUE(ParseReal("-,", ',').SignBit());
    EXPECT_TRUE(ParseReal("-0", ',').SignBit());
    EXPECT_EQ(FormatReal(ParseReal("-0", ','), ','), "0");
    // Beyond 19 digits each accumulation step rounds.
    EXPECT_EQ(FormatReal(ParseReal("1234567890123456789012345", ','), ','), "1,23456789012346E24");
    // A mantissa that overflows the extended range rejects the text.
    EXPECT_THROW(ParseReal(std::string(5000, '9'), ','), EConvertError);
    // The value, 10^-100001, is far below the smallest subnormal, so it becomes zero; a long run
    // of digits is no reason to reject.
    EXPECT_EQ(ParseReal("0," + std::string(100000, '0') + "1", ','), 0.0);
}

// A long mantissa keeps its value at a scale of -5120 or less: divided by
// 10^4608 until the scale fits the tables, then scaled as any other. The hex
// values are the value steps worked in exact rational arithmetic, each
// rounded to 64 bits (tests/engine/exact-scale.py); the first three are one
// or a few ulps from the correctly rounded value, which it prints beside them.
TEST_F(RealText, LongMantissaKeepsItsValueBelowScaleMinus5120)
{
    const std::string zeros4830(4830, '0');
    const std::string zeros4900(4900, '0');
    const std::pair<std::string, Extended> cases[] = {
        // 10^4830 x 10^-5120: one turn, then 10^512.
        {"1," + zeros4830 + "E-290", "0xc.795830d75038c1fp-967"_ext},
        {"-1," + zeros4830 + "E-290", -"0xc.795830d75038c1fp-967"_ext},
        // Each accumulation step past 19 digits rounds.
        {"3," + std::string(4800, '3') + "E-400", "0xf.9fd7cb7a488f7a9p-1331"_ext},
        // Two turns, and a subnormal result: 10^-4940.
        {"1," + zeros4900 + "E-4940", "0x0.000000663278e62p-16385"_ext},
        // About the smallest subnormal, 2^-16445 (3.6E-4951), and half of it.
        {"36," + zeros4900 + "E-4952", Extended::FromBits(1, 0)},
        {"19," + zeros4900 + "E-4952", Extended::FromBits(1, 0)},
        {"18," + zeros4900 + "E-4952", 0.0},
        {"-18," + zeros4900 + "E-4952", -0.0},
        {"1," + zeros4900 + "E-4999", 0.0},
        {"-1," + zeros4900 + "E-4999", -0.0},
    };
    for (const auto& [text, value] : cases) {
        SCOPED_TRACE(text.substr(0, 4) + "... " + std::to_string(text.size()) + " bytes ..." +
                     text.substr(text.find('E')));
        const Extended got = ParseReal(text, ',');
        EXPECT_TRUE(got.SameBits(value)) << Describe(got) << " vs " << Describe(value);
    }
}

// The keys on such a text: its value squared, and added to 0.
TEST_F(RealText, LongMantissaBelowScaleMinus5120AtTheKeys)
{
    const std::string text = "1," + std::string(4830, '0') + "E-290";
    const std::pair<std::vector<std::string>, std::string> cases[] = {
        {{text, "x²"}, "1E-580"},
        {{text, "+", "0", "="}, "1E-290"},
    };
    for (const auto& [steps, display] : cases) {
        SCOPED_TRACE(steps[1]);
        KeyScript script;
        const KeyScriptResult r = script.Run(steps);
        EXPECT_TRUE(r.Errors.empty());
        EXPECT_EQ(r.Display, display);
    }
}

TEST_F(RealText, TheDecimalMarkIsTheOneGiven)
{
    EXPECT_EQ(ParseReal("1.5", '.'), 1.5);
    EXPECT_THROW(ParseReal("1,5", '.'), EConvertError);
    EXPECT_EQ(FormatReal(-2.5, '.'), "-2.5");
    EXPECT_EQ(ParseReal("1,5", ','), 1.5);
    EXPECT_THROW(ParseReal("1.5", ','), EConvertError);
    EXPECT_EQ(FormatReal(-2.5, ','), "-2,5");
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
            reg = RoundToRegister(ParseReal(c.Text, ','));
            // As bits, so that a subnormal is no zero whatever the processor's modes.
            EXPECT_EQ(std::bit_cast<std::uint64_t>(reg), std::bit_cast<std::uint64_t>(*c.Stored)) << reg;
        } else {
            try {
                reg = RoundToRegister(ParseReal(c.Text, ','));
                ADD_FAILURE() << "stored " << reg;
            } catch (const EOverflow& e) {
                EXPECT_STREQ(e.what(), "Floating point overflow");
            }
            EXPECT_EQ(reg, 42.0);
        }
    }
    EXPECT_EQ(FormatReal(RoundToRegister(ParseReal("1E-320", ',')), ','), "9,99988867182683E-321");
}

struct FormatCase {
    Extended Value;
    const char* Text;
};

TEST_F(RealText, FormatRealTable)
{
    // An Extended, so that the product below reaches 10^900; in doubles it would already be
    // infinite at 10^600.
    const Extended tenTo300 = 1e300;
    // Plain notation runs from 0,0001 up to 15 integer digits. The choice follows the rounding:
    // 999999999999999.4 rounds down and stays plain, while 999999999999999.5 rounds up to 10^15
    // and is written as 1E15.
    const FormatCase cases[] = {
        {15.0, "15"},
        {1500.0, "1500"},
        {0.5, "0,5"},
        {-2.5, "-2,5"},
        {1234.5, "1234,5"},
        {"12345678901234.56"_ext, "12345678901234,6"},
        {Extended(1.0) / 3.0, "0,333333333333333"},
        {Extended(2.0) / 3.0, "0,666666666666667"},
        {Extended(0.1) + Extended(0.2), "0,3"},
        {999999999999999.0, "999999999999999"},
        {"999999999999999.4"_ext, "999999999999999"},
        {999999999999999.5, "1E15"},
        {1e15, "1E15"},
        {1e16, "1E16"},
        {"123456789012345678.0"_ext, "1,23456789012346E17"},
        {"0.0001"_ext, "0,0001"},
        {"0.000123"_ext, "0,000123"},
        {"0.00001"_ext, "1E-5"},
        {"0.0000123"_ext, "1,23E-5"},
        {"0.000001"_ext, "1E-6"},
        {tenTo300 * tenTo300 * tenTo300, "1E900"},
        {0.0, "0"},
        {-0.0, "0"},
        {-"1e-7"_ext, "-1E-7"},
        {"1e100"_ext, "1E100"},
        {2147483648.0, "2147483648"},
        {Extended::FromBits(~std::uint64_t{0}, 0x7FFE), "1,18973149535723E4932"}, // the largest
        {Extended::FromBits(1, 0), "3,64519953188247E-4951"},                     // the smallest
        {"0x1p16383"_ext, "5,94865747678616E4931"},
        {1e-320, "9,99988867182683E-321"},
    };
    for (const FormatCase& c : cases)
        EXPECT_EQ(FormatReal(c.Value, ','), c.Text) << Describe(c.Value);
}

// Values whose first estimate of the decimal exponent is one too high.
TEST_F(RealText, FormatRealCorrectsAHighExponentEstimate)
{
    // The texts lie on both sides of 10^-205 and 10^-264, so a correction made where none is due
    // would show as well.
    for (const char* text : {"9,98E-206", "9,99E-206", "1E-205", "9,95E-265", "9,97E-265", "1,5E-264"}) {
        SCOPED_TRACE(text);
        const double reg = RoundToRegister(ParseReal(text, ','));
        EXPECT_EQ(FormatReal(reg, ','), text);
    }
    // 2^-681 is about 9,967E-206 and 2^-877 about 9,924E-265. Each starts just below a power of
    // ten, so numbers with the same binary exponent differ in their decimal one.
    for (int k : {-681, -877}) {
        // 2^k and the extended value just below 2^(k+1).
        const Extended twoToK = std::ldexp(1.0, k);
        for (Extended v : {twoToK, Extended::FromBits(~std::uint64_t{0}, twoToK.SignExponent)}) {
            const std::string text = FormatReal(v, ',');
            const Extended back = ParseReal(text, ',');
            // Rounding to 15 digits moves a value by at most 5 parts in 10^15, within the
            // tolerance, whereas a wrong decimal exponent would be off by a factor of ten.
            EXPECT_NEAR(ToDouble(back / v), 1.0, 1e-14) << text << " from " << Describe(v);
        }
    }
}

// Written text parses back to within the shown 15 digits, and writing that
// value gives the same text again.
TEST_F(RealText, FormatThenParseIsAFixedPoint)
{
    // A fixed seed and unsigned arithmetic that wraps modulo 2^64 give the same 20000 values on
    // each run, so a reported step can be repeated.
    std::uint64_t seed = 0x9E3779B97F4A7C15u;
    for (int i = 0; i < 20000; ++i) {
        seed = seed * 6364136223846793005u + 1442695040888963407u;
        // The top 53 bits give a factor from 0.5 to 1.5 and the low 11 bits an exponent from -1000
        // to 999. The values therefore stay normal doubles: none overflows the register, and none
        // is a subnormal too short for 15 digits.
        const double d = std::ldexp(static_cast<double>(seed >> 11) / 9007199254740992.0 + 0.5,
                                    static_cast<int>((seed & 0x7FF) % 2000) - 1000);
        const std::string text = FormatReal(d, ',');
        // A normal double preserves any 15-digit decimal, so the second text must equal the first
        // even where the first had rounded d.
        const std::string again = FormatReal(RoundToRegister(ParseReal(text, ',')), ',');
        ASSERT_EQ(again, text) << "seed step " << i << " value " << Describe(d);
    }
}

} // namespace
