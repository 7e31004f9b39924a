// ParseReal and FormatReal on any byte string, with ',' and with '.' as the
// DecimalMark. Properties:
//  - only EConvertError escapes, with the text quoted unchanged;
//  - the exponent range is as it was, or the extended one the engine sets;
//  - blanks around a text change nothing;
//  - an accepted text reads within a few ulps of its exact value (and one
//    unit of the subnormal grid), at any scale, or as zero with its sign
//    when that value is below a quarter of the smallest subnormal;
//  - FormatReal writes text that reads back within its 15 digits;
//  - stored into a register and written, the text is a fixed point.

#include "Errors.h"
#include "FloatEnv.h"
#include "FloatMath.h"
#include "FuzzCheck.h"
#include "HexFloat.h"
#include "RealText.h"

#include <mpfr.h>

#include <cmath>
#include <cstdint>
#include <optional>
#include <string>

namespace {

std::optional<Extended> TryParse(const std::string& text, char mark)
{
    try {
        return ParseReal(text, mark);
    } catch (const EConvertError& e) {
        FUZZ_CHECK(e.Message() == "'" + text + "' is not a valid floating point value", text, e.Message());
        return std::nullopt;
    }
}

bool SameValue(const std::optional<Extended>& a, const std::optional<Extended>& b)
{
    if (a.has_value() != b.has_value())
        return false;
    return !a || a->SameBits(*b);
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

// The reading of an accepted text at 192 bits, from MPFR, which reads '.' as
// the decimal point in every locale. Compared in MPFR's widest range, so that
// values beyond the extended one are read and subtracted exactly.
void CheckAgainstExactReading(const std::string& text, char mark, Extended value)
{
    const WidestRange widest;
    const DigitCount digits = CountMantissaDigits(text);
    std::string c = text;
    for (char& ch : c)
        if (ch == mark)
            ch = '.';
    char* end = nullptr;
    MpfrNumber exact(192);
    mpfr_strtofr(exact.x, c.c_str(), &end, 10, MPFR_RNDN);
    if (end == c.c_str()) {
        // Only a mantissa of the mark alone ("," "-," ",E5") has no digit to read.
        FUZZ_CHECK(value.IsZero(), text, Describe(value));
        return;
    }
    // A value below half the smallest subnormal rounds to zero; below a
    // quarter of it, 2^-16447, no rounding on the way can lift it, and the
    // text reads as zero with its sign, whatever its scale: "-0", "1E-4999",
    // and "1," with 4900 zeros and "E-4999" (scale -9899). A long mantissa
    // keeps its value at a scale of -5120 or less as at any other:
    // "2...2,2...23E-4932" with 200 fraction digits is about 2E-4843.
    if (mpfr_zero_p(exact.x) || mpfr_get_exp(exact.x) < -16446) {
        const std::size_t first = text.find_first_not_of(' ');
        const bool negative = first != std::string::npos && text[first] == '-';
        FUZZ_CHECK(value.IsZero() && value.SignBit() == negative, text, "underflowed, read as " + Describe(value));
        return;
    }
    // Up to about 1e4930; above, the texts that overflow are rejected.
    if (mpfr_get_exp(exact.x) > 16377)
        return;
    // Each accumulation step past 19 digits rounds twice; scaling takes up to
    // three table factors (five for a scale of -5120 or less that keeps a
    // value), each rounded once and applied with one rounding. A subnormal
    // result is rounded once more onto its grid of 2^-16445.
    const std::size_t extraDigits = digits.Significant > 19 ? digits.Significant - 19 : 0;
    const auto ulps = static_cast<unsigned long>(2 * (16 + 2 * extraDigits));
    // |value - exact| x 2^64 <= ulps x |exact| + 2^(64 - 16445), exactly.
    MpfrNumber error(256);
    SetMpfr(error.x, value);
    mpfr_sub(error.x, error.x, exact.x, MPFR_RNDN);
    mpfr_abs(error.x, error.x, MPFR_RNDN);
    mpfr_mul_2ui(error.x, error.x, 64, MPFR_RNDN);
    MpfrNumber tolerance(256);
    mpfr_abs(tolerance.x, exact.x, MPFR_RNDN);
    mpfr_mul_ui(tolerance.x, tolerance.x, ulps, MPFR_RNDN);
    MpfrNumber grid(64);
    mpfr_set_ui_2exp(grid.x, 1, 64 - 16445, MPFR_RNDN);
    mpfr_add(tolerance.x, tolerance.x, grid.x, MPFR_RNDN);
    FUZZ_CHECK(mpfr_lessequal_p(error.x, tolerance.x), text,
               "read " + Describe(value) + ", exactly " + Describe(FromMpfr(exact.x)));
}

// FormatReal keeps 15 significant digits, so reading its text back may move
// the value by half a unit in the 15th digit: 5e-15 relative at worst, plus
// the 18-digit intermediate rounding and the parse's own few ulps.
void CheckFormatReadsBack(const std::string& input, char mark, Extended value)
{
    const Extended magnitude = Abs(value);
    // Near the top of the extended range the 15-digit text rounds past it.
    if (magnitude < "1e-4900"_ext || magnitude > "1.18973149535723e4932"_ext)
        return;
    const std::string shown = FormatReal(value, mark);
    FUZZ_CHECK(IsStartUpFloatEnvironment(), input, "after FormatReal of " + Describe(value));
    const std::optional<Extended> back = TryParse(shown, mark);
    FUZZ_CHECK(back.has_value(), input, "FormatReal wrote \"" + shown + "\"");
    FUZZ_CHECK(Abs(*back - value) <= "5.01e-15"_ext * magnitude, input,
               Describe(value) + " shown as \"" + shown + "\" reads back as " + Describe(*back));
}

std::optional<double> TryStore(const std::string& input, Extended value)
{
    try {
        const double stored = RoundToRegister(value);
        FUZZ_CHECK(std::isfinite(stored), input, Describe(value));
        return stored;
    } catch (const EOverflow&) {
        FUZZ_CHECK(IsStartUpFloatEnvironment(), input, "after an overflowing store");
        FUZZ_CHECK(Abs(value) > "1.7976931348623157e308"_ext, input, Describe(value));
        return std::nullopt;
    }
}

// Parse, store and write: the first round may change the text (15 digits do
// not bring back every 17-digit double), the second must not.
void CheckRegisterFixedPoint(const std::string& input, char mark, Extended value)
{
    const std::optional<double> stored = TryStore(input, value);
    if (!stored)
        return;
    const std::string first = FormatReal(*stored, mark);
    const std::optional<Extended> again = TryParse(first, mark);
    FUZZ_CHECK(again.has_value(), input, "register text \"" + first + "\"");
    const std::optional<double> restored = TryStore(input, *again);
    if (!restored) {
        // The largest doubles round up to a 15-digit text beyond the largest
        // double, so their text no longer stores; nothing else may overflow.
        const std::string top = std::string("1") + mark + "79769313486232E308";
        FUZZ_CHECK(first == top || first == "-" + top, input, "\"" + first + "\" overflows a register");
        return;
    }
    const std::string second = FormatReal(*restored, mark);
    FUZZ_CHECK(first == second, input, "\"" + first + "\" stores and writes as \"" + second + "\"");
}

void CheckText(const std::string& text, char mark)
{
    const FloatEnvironment before = ReadFloatEnvironment();
    const std::optional<Extended> value = TryParse(text, mark);
    FUZZ_CHECK(IsStartUpFloatEnvironment() || ReadFloatEnvironment() == before, text,
               "ParseReal changed the exponent range");
    FUZZ_CHECK(SameValue(TryParse("  " + text + " ", mark), value), text, "blanks around the text changed it");
    if (!value)
        return;
    FUZZ_CHECK(value->IsFinite(), text, Describe(*value));
    CheckAgainstExactReading(text, mark, *value);
    CheckFormatReadsBack(text, mark, *value);
    CheckRegisterFixedPoint(text, mark, *value);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    for (const char mark : {',', '.'})
        CheckText(text, mark);
    return 0;
}
