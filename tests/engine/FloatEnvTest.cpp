#include "Errors.h"
#include "FloatEnv.h"
#include "FloatMath.h"
#include "HexFloat.h"
#include "KeyScript.h"
#include "RealText.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <thread>

namespace {

void RaiseAllFlags()
{
    mpfr_flags_set(MPFR_FLAGS_ALL);
}

TEST(FloatEnv, ResetGivesTheExtendedRangeWithNoFlag)
{
    mpfr_set_emin(mpfr_get_emin_min());
    mpfr_set_emax(100);
    RaiseAllFlags();
    EXPECT_FALSE(IsStartUpFloatEnvironment());
    ResetFloatEnvironment();
    const FloatEnvironment env = ReadFloatEnvironment();
    EXPECT_EQ(env.Emin, kExtendedEmin);
    EXPECT_EQ(env.Emax, kExtendedEmax);
    EXPECT_EQ(mpfr_flags_save(), 0u);
    EXPECT_TRUE(IsStartUpFloatEnvironment());
    mpfr_set_emin(kExtendedEmin + 64);
    EXPECT_FALSE(IsStartUpFloatEnvironment()) << "no subnormals";
    ResetFloatEnvironment();
}

// A parse that overflows internally rejects its text and leaves the range.
TEST(FloatEnv, ParseRealLeavesTheRangeAsFound)
{
    const std::string longMantissa(5000, '9');
    for (const char* text : {"1E4999", "1E4933", "1E-4999", "1E0500", "1E-4950", longMantissa.c_str()}) {
        try {
            (void)ParseReal(text, ',');
        } catch (const EConvertError&) {
        }
        EXPECT_TRUE(IsStartUpFloatEnvironment()) << text;
    }
}

// A thread's first key computes in the extended range although nothing set
// it up there: MPFR's range is per thread and starts far wider, which would
// accept "1E4933" and write exponents past 15 bits. Each row runs on the
// test's thread and on a new one, and both must show what is written here.
TEST(FloatEnv, KeysOnANewThreadComputeAsOnAnyOther)
{
    struct ThreadCase {
        std::vector<std::string> Steps;
        std::string Display;
        std::vector<std::string> Errors;
    };
    const std::string overflow = "Floating point overflow.";
    const std::string nines(4933, '9');
    const ThreadCase cases[] = {
        // ParseReal at the top of the range: 10^4932 parses (its store overflows);
        // 10^4933 and 4933 nines leave the range and are rejected.
        {{"1E4932", "x²"}, "1E4932", {overflow}},
        {{"1E4933", "x²"}, "1E4933", {"'1E4933' is not a valid floating point value."}},
        {{nines, "x²"}, nines, {"'" + nines + "' is not a valid floating point value."}},
        // Below the normal range: subnormal, then zero, in the parse; the
        // smallest subnormal double through FormatReal's powers of ten.
        {{"1E-4940", "x²"}, "0", {}},
        {{"1E-4999", "+", "2", "="}, "2", {}},
        {{"4,9406564584124654E-324", "+", "0", "="}, "4,94065645841247E-324", {}},
        // Operators past the double range, inside and beyond the extended one.
        {{"1E300", "x³"}, "1E900", {}},
        {{"1E300", "x", "1E300", "="}, "1E600", {}},
        {{"2", "^", "16383", "="}, "5,94865747678616E4931", {}},
        {{"2", "^", "16384", "="}, "", {overflow}},
        {{"1754", "x!"}, "1,97926189010501E4930", {}},
        {{"1755", "x!"}, "1755", {overflow}},
    };
    for (const ThreadCase& c : cases) {
        SCOPED_TRACE(c.Steps.front().substr(0, 20) + " " + c.Steps[1]);
        KeyScriptResult here;
        KeyScriptResult there;
        KeyScript a;
        here = a.Run(c.Steps);
        std::thread([&] {
            KeyScript b;
            there = b.Run(c.Steps);
        }).join();
        for (const auto& [r, where] : {std::pair{&here, "here"}, std::pair{&there, "on a new thread"}}) {
            // Only the head of a long display or message, so a failure stays readable.
            EXPECT_TRUE(r->Display == c.Display) << where << ": \"" << r->Display.substr(0, 40) << "\"";
            EXPECT_TRUE(r->Errors == c.Errors)
                << where << ": " << (r->Errors.empty() ? std::string("no error") : r->Errors.front().substr(0, 40));
        }
    }
}

// The values behind those displays, to the bit: at the edges of the range
// the parse rounds onto the subnormal grid or overflows.
TEST(FloatEnv, ParsedValuesAtTheEdgesAreTheSameOnANewThread)
{
    const char* const texts[] = {"1E-4940", "3,6E-4951", "1,9E-4951", "1E-4951", "-2E-4945", "1,18973149535723E4932",
                                 "1E4932",  "1E-4931",   "9E-4932"};
    for (const char* text : texts) {
        const Extended here = ParseReal(text, ',');
        Extended there;
        std::thread([&] { there = ParseReal(text, ','); }).join();
        EXPECT_TRUE(here.SameBits(there))
            << text << ": " << Describe(here) << " here, " << Describe(there) << " on a new thread";
    }
    EXPECT_EQ(ParseReal("3,6E-4951", ',').SignExponent, 0) << "the smallest subnormal";
    EXPECT_EQ(ParseReal("3,6E-4951", ',').Significand, 1u);
}

// Once the engine has set its range, another widened behind its back gets
// refused results, never exponents wrapped into the 15-bit field, nor a
// subnormal cut to the bits its field keeps: (1 + 2^-63) x 2^-16400 has 64
// significant bits where a subnormal at 2^-16400 has 46.
TEST(FloatEnv, AResultOutsideTheFormatIsRefused)
{
    ResetFloatEnvironment();
    mpfr_set_emax(mpfr_get_emax_max());
    mpfr_set_emin(mpfr_get_emin_min());
    EXPECT_THROW((void)("1e4000"_ext * "1e4000"_ext), std::logic_error);
    EXPECT_THROW((void)("1e-4000"_ext * "1e-4000"_ext), std::logic_error);
    EXPECT_THROW((void)("0x1.0000000000000002p-8200"_ext * "0x1p-8200"_ext), std::logic_error);
    ResetFloatEnvironment();
    EXPECT_TRUE(("1e4000"_ext * "1e4000"_ext).IsInf());
    EXPECT_TRUE(("1e-4000"_ext * "1e-4000"_ext).IsZero());
    EXPECT_EQ("0x1.0000000000000002p-8200"_ext * "0x1p-8200"_ext, "0x1p-16400"_ext);
}

TEST(FloatEnv, FaultsAreDetectedAndLeaveTheStartUpEnvironment)
{
    EXPECT_THROW(CheckedQuotient(1.0, 0.0), EZeroDivide);
    EXPECT_TRUE(IsStartUpFloatEnvironment());
    EXPECT_THROW(CheckedQuotient(0.0, -0.0), EInvalidOp);
    EXPECT_TRUE(IsStartUpFloatEnvironment());
    EXPECT_THROW(CheckedProduct("0x1p16000"_ext, "0x1p16000"_ext), EOverflow);
    EXPECT_TRUE(IsStartUpFloatEnvironment());
    EXPECT_THROW(CheckedSqrt(-"1e-4940"_ext), EInvalidOp);
    EXPECT_THROW(TruncToInt64("0x1p63"_ext), EInvalidOp);
    EXPECT_EQ(TruncToInt64(-"0x1p63"_ext), INT64_MIN);
    EXPECT_EQ(TruncToInt64(-"2.9"_ext), -2);
    EXPECT_THROW(RoundToRegister("1e309"_ext), EOverflow);
    EXPECT_TRUE(IsStartUpFloatEnvironment());
    EXPECT_TRUE(CheckedSqrt(-0.0).SignBit());
    EXPECT_EQ(Sine("0x1p63"_ext), 0.0);
    EXPECT_EQ(Cosine(-"0x1p63"_ext), 0.0);
}

// After every kind of error the next keys compute exactly as before it.
TEST(FloatEnv, KeysAfterAnErrorBehaveAsBefore)
{
    const std::vector<std::string> probe = {"Temizle", "1", "/", "3", "=", "x³", "Temizle", "2", "kök"};
    KeyScript fresh;
    const std::string before = fresh.Run(probe).Display;
    ASSERT_EQ(before, "1,4142135623731");

    const std::vector<std::vector<std::string>> failures = {
        {"0", "%", "0", "="},     // invalid operation
        {"5", "%", "0", "="},     // division by zero
        {"0", "cot"},             // division by zero in the key
        {"2", "^", "20000", "="}, // overflow
        {"1E0500", "x²"},         // overflowing store
        {"-4", "kök"},            // invalid operation
        {"1E300", "%", "3", "="}, // truncation out of range
        {"abc", "="},             // conversion error
    };
    for (const auto& failure : failures) {
        SCOPED_TRACE(failure.front() + " " + failure[1]);
        KeyScript script;
        const KeyScriptResult failed = script.Run(failure);
        EXPECT_EQ(failed.Errors.size(), 1u);
        EXPECT_TRUE(IsStartUpFloatEnvironment());
        script.Host.Text.clear();
        EXPECT_EQ(script.Run(probe).Display, before);
        EXPECT_TRUE(IsStartUpFloatEnvironment());
    }
}

} // namespace
