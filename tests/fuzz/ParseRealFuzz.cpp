// ParseReal and FormatReal on any byte string, with ',' and with '.' as the
// DecimalMark. Properties:
//  - only EConvertError escapes, with the text quoted unchanged;
//  - the floating-point environment is exactly as it was (flags included);
//  - blanks around a text change nothing;
//  - an accepted text reads within a few ulps of the exactly rounded value;
//  - FormatReal writes text that reads back within its 15 digits;
//  - stored into a register and written, the text is a fixed point.

#include "Errors.h"
#include "FloatEnv.h"
#include "FloatMath.h"
#include "FuzzCheck.h"
#include "HexFloat.h"
#include "RealText.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>

namespace {

struct Flags {
    std::uint16_t Control;
    std::uint16_t Status;
    std::uint32_t Mxcsr;
    bool operator==(const Flags&) const = default;
};

Flags CurrentFlags()
{
    const FloatEnvironment env = ReadFloatEnvironment();
    // Status bits 0-5 are the sticky flags; the rest (stack top, condition
    // codes) are not part of what a conversion must keep.
    return {env.X87Control, static_cast<std::uint16_t>(env.X87Status & 0x3F), env.Mxcsr};
}

std::optional<long double> TryParse(const std::string& text)
{
    try {
        return ParseReal(text);
    } catch (const EConvertError& e) {
        FUZZ_CHECK(e.Message() == "'" + text + "' is not a valid floating point value", text, e.Message());
        return std::nullopt;
    }
}

bool SameValue(const std::optional<long double>& a, const std::optional<long double>& b)
{
    if (a.has_value() != b.has_value())
        return false;
    return !a || (*a == *b && std::signbit(*a) == std::signbit(*b));
}

// Mantissa digits of an accepted text, and how many of them follow the first
// non-zero digit (only those can make the accumulation round).
struct DigitCount {
    std::size_t All = 0;
    std::size_t Significant = 0;
};

DigitCount CountMantissaDigits(const std::string& text)
{
    DigitCount count;
    for (char c : text) {
        if (c == 'E' || c == 'e')
            break;
        if (c < '0' || c > '9')
            continue;
        ++count.All;
        if (count.Significant > 0 || c != '0')
            ++count.Significant;
    }
    return count;
}

// The exactly rounded reading of an accepted text, from the C library, which
// the fuzzer never moves out of the "C" locale.
void CheckAgainstStrtold(const std::string& text, char mark, long double value)
{
    const DigitCount digits = CountMantissaDigits(text);
    // Past 5000 digits the rules' own limits (a mantissa that overflows while
    // accumulating, a scale of 10^-5120 or less giving 0) part from an exact
    // reading on purpose.
    if (digits.All > 5000)
        return;
    std::string c = text;
    for (char& ch : c)
        if (ch == mark)
            ch = '.';
    char* end = nullptr;
    const long double exact = std::strtold(c.c_str(), &end);
    if (end == c.c_str()) {
        // Only a mantissa of the mark alone ("," "-," ",E5") has no digit to read.
        FUZZ_CHECK(value == 0.0L, text, Describe(value));
        return;
    }
    const long double magnitude = std::fabs(exact);
    if (!std::isfinite(exact) || magnitude < 1e-4900L || magnitude > 1e4930L)
        return;
    // Each accumulation step past 19 digits rounds twice; scaling takes up to
    // three table factors, each rounded once and applied with one rounding.
    const std::size_t extraDigits = digits.Significant > 19 ? digits.Significant - 19 : 0;
    const long double ulps = 2.0L * (16.0L + 2.0L * static_cast<long double>(extraDigits));
    const long double tolerance = ulps * 0x1p-64L * magnitude;
    FUZZ_CHECK(std::fabs(value - exact) <= tolerance, text,
               "read " + Describe(value) + ", exactly " + Describe(exact));
}

// FormatReal keeps 15 significant digits, so reading its text back may move
// the value by half a unit in the 15th digit: 5e-15 relative at worst, plus
// the 18-digit intermediate rounding and the parse's own few ulps.
void CheckFormatReadsBack(const std::string& input, long double value)
{
    const long double magnitude = std::fabs(value);
    // Near the top of the extended range the 15-digit text rounds past it.
    if (magnitude < 1e-4900L || magnitude > 1.18973149535723e4932L)
        return;
    const std::string shown = FormatReal(value);
    FUZZ_CHECK(IsStartUpFloatEnvironment(), input, "after FormatReal of " + Describe(value));
    const std::optional<long double> back = TryParse(shown);
    FUZZ_CHECK(back.has_value(), input, "FormatReal wrote \"" + shown + "\"");
    FUZZ_CHECK(std::fabs(*back - value) <= 5.01e-15L * magnitude, input,
               Describe(value) + " shown as \"" + shown + "\" reads back as " + Describe(*back));
}

std::optional<double> TryStore(const std::string& input, long double value)
{
    try {
        const double stored = RoundToRegister(value);
        FUZZ_CHECK(std::isfinite(stored), input, Describe(value));
        return stored;
    } catch (const EOverflow&) {
        FUZZ_CHECK(IsStartUpFloatEnvironment(), input, "after an overflowing store");
        FUZZ_CHECK(std::fabs(value) > 1.7976931348623157e308L, input, Describe(value));
        return std::nullopt;
    }
}

// Parse, store and write: the first round may change the text (15 digits do
// not bring back every 17-digit double), the second must not.
void CheckRegisterFixedPoint(const std::string& input, long double value)
{
    const std::optional<double> stored = TryStore(input, value);
    if (!stored)
        return;
    const std::string first = FormatReal(*stored);
    const std::optional<long double> again = TryParse(first);
    FUZZ_CHECK(again.has_value(), input, "register text \"" + first + "\"");
    const std::optional<double> restored = TryStore(input, *again);
    if (!restored) {
        // The largest doubles round up to a 15-digit text beyond the largest
        // double, so their text no longer stores; nothing else may overflow.
        const std::string top = std::string("1") + DecimalMark() + "79769313486232E308";
        FUZZ_CHECK(first == top || first == "-" + top, input, "\"" + first + "\" overflows a register");
        return;
    }
    const std::string second = FormatReal(*restored);
    FUZZ_CHECK(first == second, input, "\"" + first + "\" stores and writes as \"" + second + "\"");
}

void CheckText(const std::string& text, char mark)
{
    SetUpFloatEnvironment();
    const Flags before = CurrentFlags();
    const std::optional<long double> value = TryParse(text);
    FUZZ_CHECK(CurrentFlags() == before, text, "ParseReal changed the floating-point environment");
    FUZZ_CHECK(SameValue(TryParse("  " + text + " "), value), text, "blanks around the text changed it");
    if (!value)
        return;
    FUZZ_CHECK(std::isfinite(*value), text, Describe(*value));
    CheckAgainstStrtold(text, mark, *value);
    SetUpFloatEnvironment();
    CheckFormatReadsBack(text, *value);
    CheckRegisterFixedPoint(text, *value);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    for (const char mark : {',', '.'}) {
        SetDecimalMark(mark);
        CheckText(text, mark);
    }
    return 0;
}
