#include "RealText.h"

#include "Errors.h"
#include "FloatEnv.h"
#include "IntText.h"
#include "Pow10.h"

#include <cmath>
#include <cstdint>

namespace {

char gDecimalMark = '.';

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Exponent digits are taken while the value so far is below this.
constexpr int kExponentReadLimit = 500;

} // namespace

char DecimalMark()
{
    return gDecimalMark;
}

void SetDecimalMark(char mark)
{
    gDecimalMark = mark;
}

long double ParseReal(const std::string& text)
{
    // Overflow while accumulating or scaling rejects the text; the guard puts
    // back the flags that overflow raised.
    FloatEnvironmentGuard guard;
    const char mark = gDecimalMark;
    const std::size_t n = text.size();
    std::size_t i = 0;
    const auto reject = [&]() { return EConvertError::InvalidFloat(text); };

    // Grammar step 1
    while (i < n && text[i] == ' ')
        ++i;
    // Grammar step 2
    bool negative = false;
    if (i < n && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    // Grammar steps 3 and 4, with value step 1: each multiply and each add is
    // rounded to 64 bits, exact while the digits fit 19 places.
    long double acc = 0.0L;
    bool tookMantissa = false;
    long long fractionDigits = 0;
    bool inFraction = false;
    for (; i < n; ++i) {
        const char c = text[i];
        if (IsDigit(c)) {
            acc = acc * 10.0L;
            acc = acc + static_cast<long double>(c - '0');
            if (inFraction)
                ++fractionDigits;
            tookMantissa = true;
        } else if (c == mark && !inFraction) {
            inFraction = true;
            tookMantissa = true;
        } else {
            break;
        }
    }
    // Grammar step 5
    if (!tookMantissa)
        throw reject();
    PinValue(acc);
    if (std::isinf(acc))
        throw reject();

    // Grammar step 6
    long long exponent = 0;
    if (i < n && (text[i] == 'E' || text[i] == 'e')) {
        ++i;
        bool negativeExponent = false;
        if (i < n && (text[i] == '+' || text[i] == '-')) {
            negativeExponent = text[i] == '-';
            ++i;
        }
        while (i < n && IsDigit(text[i]) && exponent < kExponentReadLimit) {
            exponent = exponent * 10 + (text[i] - '0');
            ++i;
        }
        if (negativeExponent)
            exponent = -exponent;
    }
    // Grammar steps 7 and 8
    while (i < n && text[i] == ' ')
        ++i;
    if (i != n)
        throw reject();

    // Value steps 2 and 3
    long double result = ScaleByPowerOfTen(acc, exponent - fractionDigits);
    if (negative)
        result = -result;
    // Value step 4
    PinValue(result);
    if (std::isinf(result))
        throw reject();
    return result;
}

namespace {

// The 18 digits of s, 10^17 <= s < 10^18, and the decimal exponent E with
// 10^(E-1) <= |v| < 10^E.
struct ScaledDigits {
    std::uint64_t S;
    long long E;
};

ScaledDigits ScaleTo18Digits(long double a)
{
    // Step 2.1: 19728 / 65536 approximates log10(2) from below; the shift
    // floors toward minus infinity for negative k too. E may come out one
    // too low (fixed in step 2.3) or, near 2^-681 and 2^-877, one too high
    // (fixed just below).
    const long long k = std::ilogb(a);
    long long E = ((k * 19728) >> 16) + 1;
    // Step 2.2: nearest integer, ties to even, in the start-up rounding mode.
    long double s = std::rint(ScaleByPowerOfTen(a, 18 - E));
    if (s < 1e17L) {
        --E;
        s = std::rint(ScaleByPowerOfTen(a, 18 - E));
    }
    // Step 2.3
    if (s >= 1e18L) {
        s = std::rint(s / 10.0L);
        ++E;
    }
    // Step 2.4: s now has exactly 18 digits.
    return {static_cast<std::uint64_t>(s), E};
}

} // namespace

std::string FormatReal(long double v)
{
    // Step 1
    if (v == 0.0L)
        return "0";
    // Registers hold only finite values; these never reach the display, but
    // the routine must not fail on them.
    if (std::isnan(v))
        return "NAN";
    if (std::isinf(v))
        return v < 0 ? "-INF" : "INF";

    // Step 2
    auto [s, E] = ScaleTo18Digits(std::fabs(v));
    char digits[18];
    for (int j = 17; j >= 0; --j) {
        digits[j] = static_cast<char>('0' + s % 10);
        s /= 10;
    }
    // Step 2.5: the 16th digit alone decides; 15 digits are kept.
    int count = 15;
    if (digits[15] >= '5') {
        int j = 14;
        while (j >= 0 && digits[j] == '9') {
            --j;
        }
        if (j < 0) {
            digits[0] = '1';
            count = 1;
            ++E;
        } else {
            ++digits[j];
            count = j + 1;
        }
    }
    while (count > 1 && digits[count - 1] == '0')
        --count;
    const std::string D(digits, static_cast<std::size_t>(count));

    // Step 3
    const char mark = gDecimalMark;
    std::string out;
    if (v < 0)
        out += '-';
    if (E >= -3 && E <= 15) {
        if (E <= 0) {
            out += '0';
            out += mark;
            out.append(static_cast<std::size_t>(-E), '0');
            out += D;
        } else {
            const auto e = static_cast<std::size_t>(E);
            if (D.size() <= e) {
                out += D;
                out.append(e - D.size(), '0');
            } else {
                out.append(D, 0, e);
                out += mark;
                out.append(D, e, std::string::npos);
            }
        }
    } else {
        out += D[0];
        if (D.size() > 1) {
            out += mark;
            out.append(D, 1, std::string::npos);
        }
        out += 'E';
        // |E - 1| stays below 5000 for every extended value.
        out += FormatInt(static_cast<std::int32_t>(E - 1));
    }
    return out;
}
