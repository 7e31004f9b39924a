#include "Errors.h"
#include "FloatEnv.h"
#include "FloatMath.h"
#include "HexFloat.h"
#include "KeyScript.h"
#include "RealText.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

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

// A key sequence at the edges of the range and what the user then sees.
struct EdgeCase {
    std::vector<std::string> Steps;
    std::string Display;
    std::vector<std::string> Errors;
};

std::vector<EdgeCase> EdgeKeys()
{
    const std::string overflow = "Floating point overflow.";
    const std::string nines(4933, '9');
    return {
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
}

// Only the head of a long display or message, so a failure stays readable.
void ExpectAnswer(const KeyScriptResult& r, const EdgeCase& c, const char* where)
{
    EXPECT_TRUE(r.Display == c.Display) << where << ": \"" << r.Display.substr(0, 40) << "\"";
    EXPECT_TRUE(r.Errors == c.Errors) << where << ": "
                                      << (r.Errors.empty() ? std::string("no error") : r.Errors.front().substr(0, 40));
}

// A thread's first key computes in the extended range although nothing set
// it up there: MPFR's range is per thread and starts far wider, which would
// accept "1E4933" and write exponents past 15 bits. Each row runs on the
// test's thread and on a new one, and both must show what is written here.
TEST(FloatEnv, KeysOnANewThreadComputeAsOnAnyOther)
{
    for (const EdgeCase& c : EdgeKeys()) {
        SCOPED_TRACE(c.Steps.front().substr(0, 20) + " " + c.Steps[1]);
        KeyScript a;
        ExpectAnswer(a.Run(c.Steps), c, "here");
        KeyScriptResult there;
        std::thread([&] {
            KeyScript b;
            there = b.Run(c.Steps);
        }).join();
        ExpectAnswer(there, c, "on a new thread");
    }
}

// Other code on the thread (a plug-in with MPFR computations of its own)
// narrows or widens MPFR's range before every key: narrowed to +-1000,
// 10^300 x 10^300 would be infinity; widened, "1E4933" would parse and its
// square leave the format. Every answer stays the one above.
TEST(FloatEnv, KeysComputeAsEverWhateverRangeOtherCodeLeft)
{
    const std::pair<FloatEnvironment, const char*> ranges[] = {
        {{-1000, 1000}, "narrowed to +-1000"},
        {{mpfr_get_emin_min(), mpfr_get_emax_max()}, "widened to MPFR's widest"},
    };
    for (const auto& [range, name] : ranges) {
        for (const EdgeCase& c : EdgeKeys()) {
            SCOPED_TRACE(std::string(name) + ": " + c.Steps.front().substr(0, 20) + " " + c.Steps[1]);
            KeyScript script;
            KeyScriptResult r;
            for (const std::string& step : c.Steps) {
                mpfr_set_emin(range.Emin);
                mpfr_set_emax(range.Emax);
                const KeyScriptResult one = script.Run({step});
                r.Display = one.Display;
                r.Errors.insert(r.Errors.end(), one.Errors.begin(), one.Errors.end());
            }
            ExpectAnswer(r, c, name);
        }
    }
    ResetFloatEnvironment();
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

// GMP's memory functions with a count of the blocks live, for the thread
// test below: MPFR takes its caches' memory through them.
std::atomic<long> gLiveBlocks{0};
void* (*gAllocate)(std::size_t);
void* (*gReallocate)(void*, std::size_t, std::size_t);
void (*gFree)(void*, std::size_t);

void* CountedAllocate(std::size_t n)
{
    ++gLiveBlocks;
    return gAllocate(n);
}
void* CountedReallocate(void* p, std::size_t old, std::size_t n)
{
    return gReallocate(p, old, n);
}
void CountedFree(void* p, std::size_t n)
{
    --gLiveBlocks;
    gFree(p, n);
}

// The blocks of GMP's still live once a new thread has used sine, cosine
// and the remainder and ended.
long LiveBlocksAfterAThread()
{
    std::vector<std::string> errors;
    std::thread([&] {
        KeyScript script;
        // 1E18 % 7: a quotient past 32 bits, so the exact remainder (fmod).
        errors = script.Run({"30", "sin", "30", "cos", "1E18", "%", "7", "="}).Errors;
    }).join();
    EXPECT_TRUE(errors.empty()) << errors.front();
    return gLiveBlocks;
}

// MPFR keeps caches (sine's and cosine's constants, the integer pool of the
// remainder) per thread where it has thread-local storage, as Debian's has:
// a thread that ends must leave none behind. The sanitize build's
// LeakSanitizer sees the same at the process's end. An MPFR without it (the
// Windows build's DLL) keeps one set for the whole process, made once and
// reused, so no thread's end leaves more than the first did.
TEST(FloatEnv, AThreadThatEndsLeavesNoMpfrCacheOnANewThread)
{
    mp_get_memory_functions(&gAllocate, &gReallocate, &gFree);
    mp_set_memory_functions(CountedAllocate, CountedReallocate, CountedFree);
    gLiveBlocks = 0;
    const long first = LiveBlocksAfterAThread();
    const long second = LiveBlocksAfterAThread();
    mp_set_memory_functions(gAllocate, gReallocate, gFree);
    if (mpfr_buildopt_tls_p() != 0) {
        EXPECT_EQ(first, 0) << "blocks of MPFR's left by the thread";
    }
    EXPECT_EQ(second, first) << "blocks of MPFR's left by the second thread";
}

// MPFR's form of a result into the fields: what the extended format holds
// is taken, anything else refused with the invalid operation's message and
// the detail for stderr, never wrapped into the exponent field nor cut to
// the subnormal grid. No engine operation can reach a refusal, as each makes
// sure of the range first.
TEST(FloatEnv, AResultOutsideTheFormatIsRefused)
{
    constexpr std::uint64_t kLead = Extended::kLeadingBit;
    struct FieldsCase {
        bool Negative;
        std::uint64_t Significand;
        long long Exponent;
        std::optional<Extended> Expected; // empty: refused
    };
    const FieldsCase cases[] = {
        {false, kLead, 1, 1.0},
        {true, kLead | 1, 1, -Extended::FromBits(kLead | 1, Extended::kBias)},
        {false, ~std::uint64_t{0}, 16384, Extended::FromBits(~std::uint64_t{0}, 0x7FFE)},
        {false, kLead, 16385, std::nullopt},
        {true, kLead, 1 << 20, std::nullopt},
        {false, kLead, -16381, Extended::FromBits(kLead, 1)},
        // Subnormal: 0.1 x 2^-16382 is 2^-16383, one bit shifted out.
        {false, kLead, -16382, Extended::FromBits(kLead >> 1, 0)},
        {true, kLead | 2, -16382, Extended::FromBits((kLead | 2) >> 1, Extended::kSignBit)},
        {false, kLead, -16444, Extended::FromBits(1, 0)},
        // Not on the subnormal grid: a bit that the field would drop.
        {false, kLead | 1, -16382, std::nullopt},
        {false, kLead | (kLead >> 62), -16444, std::nullopt},
        // Below the smallest subnormal.
        {false, kLead, -16445, std::nullopt},
        {false, kLead, -(1LL << 40), std::nullopt},
    };
    for (const FieldsCase& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << (c.Negative ? "-" : "") << std::hex << c.Significand << std::dec << " x 2^" << c.Exponent);
        if (c.Expected) {
            const Extended x = FromMpfrFields(c.Negative, c.Significand, c.Exponent);
            EXPECT_TRUE(x.SameBits(*c.Expected)) << Describe(x);
            continue;
        }
        mpfr_set_emax(100);
        try {
            const Extended x = FromMpfrFields(c.Negative, c.Significand, c.Exponent);
            ADD_FAILURE() << "taken as " << Describe(x);
        } catch (const EInvalidOp& e) {
            EXPECT_EQ(e.Message(), "Invalid floating point operation");
            EXPECT_NE(e.Detail().find("exponent " + std::to_string(c.Exponent) + " does not fit"), std::string::npos)
                << e.Detail();
        }
        EXPECT_TRUE(IsStartUpFloatEnvironment());
    }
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
