#include "DecimalMarkGuard.h"
#include "Errors.h"
#include "FloatEnv.h"
#include "FloatMath.h"
#include "HexFloat.h"
#include "KeyScript.h"
#include "RealText.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

void RaiseAllFlags()
{
    mpfr_flags_set(MPFR_FLAGS_ALL);
}

TEST(FloatEnv, SetUpGivesTheExtendedRangeWithNoFlag)
{
    mpfr_set_emin(mpfr_get_emin_min());
    mpfr_set_emax(100);
    RaiseAllFlags();
    SetUpFloatEnvironment();
    const FloatEnvironment env = ReadFloatEnvironment();
    EXPECT_EQ(env.Emin, kExtendedEmin);
    EXPECT_EQ(env.Emax, kExtendedEmax);
    EXPECT_EQ(env.Flags, 0u);
    EXPECT_TRUE(IsStartUpFloatEnvironment());
}

TEST(FloatEnv, PendingFaultFlagsAndAnotherRangeAreSeen)
{
    for (mpfr_flags_t flag : {MPFR_FLAGS_NAN, MPFR_FLAGS_ERANGE, MPFR_FLAGS_DIVBY0, MPFR_FLAGS_OVERFLOW}) {
        SetUpFloatEnvironment();
        mpfr_flags_set(flag);
        EXPECT_FALSE(IsStartUpFloatEnvironment()) << "flag " << flag;
    }
    SetUpFloatEnvironment();
    mpfr_flags_set(MPFR_FLAGS_INEXACT | MPFR_FLAGS_UNDERFLOW);
    EXPECT_TRUE(IsStartUpFloatEnvironment()) << "inexact and underflow do not count";
    SetUpFloatEnvironment();
    mpfr_set_emin(kExtendedEmin + 64);
    EXPECT_FALSE(IsStartUpFloatEnvironment()) << "no subnormals";
    SetUpFloatEnvironment();
}

// A parse that overflows internally rejects its text and puts the flags back.
TEST(FloatEnv, ParseRealLeavesTheEnvironmentAsFound)
{
    SetUpFloatEnvironment();
    for (const char* text : {"1E4999", "1E4933", "1E-4999", "1E0500"}) {
        try {
            (void)ParseReal(text);
        } catch (const EConvertError&) {
        }
        EXPECT_TRUE(IsStartUpFloatEnvironment()) << text;
    }
    // Flags pending before the call stay pending, and no other stays.
    const std::string longMantissa(5000, '9');
    for (const mpfr_flags_t pending : {MPFR_FLAGS_OVERFLOW, MPFR_FLAGS_INEXACT | MPFR_FLAGS_UNDERFLOW}) {
        for (const char* text : {"1", "1E4933", "1E0500", "1E-4950", longMantissa.c_str()}) {
            SetUpFloatEnvironment();
            mpfr_flags_set(pending);
            const FloatEnvironment before = ReadFloatEnvironment();
            try {
                (void)ParseReal(text);
            } catch (const EConvertError&) {
            }
            EXPECT_TRUE(ReadFloatEnvironment() == before) << text;
        }
    }
    SetUpFloatEnvironment();
}

TEST(FloatEnv, FaultsAreDetectedAndLeaveTheStartUpEnvironment)
{
    SetUpFloatEnvironment();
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
    const DecimalMarkGuard comma(',');
    const std::vector<std::string> probe = {"Temizle", "1", "/", "3", "=", "x³", "Temizle", "2", "kök"};
    KeyScript fresh;
    SetUpFloatEnvironment();
    const std::string before = fresh.Run(probe).Display;
    ASSERT_EQ(before, "1,4142135623731");

    const std::vector<std::vector<std::string>> failures = {
        {"0", "%", "0", "="},             // invalid operation
        {"5", "%", "0", "="},             // division by zero
        {"0", "cot"},                     // division by zero in the key
        {"2", "^", "20000", "="},         // overflow
        {"1E0500", "x²"},                 // overflowing store
        {"-4", "kök"},                    // invalid operation
        {"1E300", "%", "3", "="},         // truncation out of range
        {"abc", "="},                     // conversion error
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
