#include "DecimalMarkGuard.h"
#include "Errors.h"
#include "FloatEnv.h"
#include "FloatMath.h"
#include "KeyScript.h"
#include "RealText.h"

#include <gtest/gtest.h>

#include <cfenv>
#include <cmath>

namespace {

TEST(FloatEnv, SetUpGivesTheStartUpControlWords)
{
    std::feraiseexcept(FE_OVERFLOW | FE_INVALID | FE_DIVBYZERO);
    SetUpFloatEnvironment();
    const FloatEnvironment env = ReadFloatEnvironment();
    EXPECT_EQ(env.X87Control, kStartUpX87ControlWord);
    EXPECT_EQ(env.Mxcsr & ~0x3Fu, kStartUpMxcsr);
    EXPECT_TRUE(IsStartUpFloatEnvironment());
}

TEST(FloatEnv, PendingFaultFlagsAreSeen)
{
    for (int flag : {FE_INVALID, FE_DIVBYZERO, FE_OVERFLOW}) {
        SetUpFloatEnvironment();
        std::feraiseexcept(flag);
        EXPECT_FALSE(IsStartUpFloatEnvironment()) << "flag " << flag;
    }
    SetUpFloatEnvironment();
    std::feraiseexcept(FE_INEXACT | FE_UNDERFLOW);
    EXPECT_TRUE(IsStartUpFloatEnvironment()) << "inexact and underflow do not count";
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
    // Flags pending before the call stay pending, and no other stays: the
    // guard then has to write the status word back rather than clear it.
    const std::string longMantissa(5000, '9');
    for (const int pending : {FE_OVERFLOW, FE_INEXACT | FE_UNDERFLOW}) {
        for (const char* text : {"1", "1E4933", "1E0500", "1E-4950", longMantissa.c_str()}) {
            SetUpFloatEnvironment();
            std::feraiseexcept(pending);
            const FloatEnvironment before = ReadFloatEnvironment();
            try {
                (void)ParseReal(text);
            } catch (const EConvertError&) {
            }
            const FloatEnvironment after = ReadFloatEnvironment();
            EXPECT_EQ(after.X87Control, before.X87Control) << text;
            EXPECT_EQ(after.X87Status & 0x3F, before.X87Status & 0x3F) << text;
            EXPECT_EQ(after.Mxcsr, before.Mxcsr) << text;
        }
    }
    SetUpFloatEnvironment();
}

TEST(FloatEnv, FaultsAreDetectedAndLeaveTheStartUpEnvironment)
{
    SetUpFloatEnvironment();
    EXPECT_THROW(CheckedQuotient(1.0L, 0.0L), EZeroDivide);
    EXPECT_TRUE(IsStartUpFloatEnvironment());
    EXPECT_THROW(CheckedQuotient(0.0L, -0.0L), EInvalidOp);
    EXPECT_TRUE(IsStartUpFloatEnvironment());
    EXPECT_THROW(CheckedProduct(0x1p16000L, 0x1p16000L), EOverflow);
    EXPECT_TRUE(IsStartUpFloatEnvironment());
    EXPECT_THROW(CheckedSqrt(-1e-4940L), EInvalidOp);
    EXPECT_THROW(TruncToInt64(0x1p63L), EInvalidOp);
    EXPECT_EQ(TruncToInt64(-0x1p63L), INT64_MIN);
    EXPECT_EQ(TruncToInt64(-2.9L), -2);
    EXPECT_THROW(RoundToRegister(1e309L), EOverflow);
    EXPECT_TRUE(IsStartUpFloatEnvironment());
    EXPECT_TRUE(std::signbit(CheckedSqrt(-0.0L)));
    EXPECT_EQ(Sine(0x1p63L), 0.0L);
    EXPECT_EQ(Cosine(-0x1p63L), 0.0L);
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
