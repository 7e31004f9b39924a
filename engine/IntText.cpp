#include "IntText.h"

#include "Errors.h"
#include "TextScan.h"

#include <optional>

namespace {

// The grammar and range of ParseInt without the error; empty when rejected.
// Linear in the text length, however many leading zeros it holds.
std::optional<std::int32_t> TryParseInt(const std::string& text)
{
    std::size_t i = 0;
    const std::size_t n = text.size();
    SkipBlanks(text, i);
    const bool negative = TakeSign(text, i);

    bool hex = false;
    if (i < n && (text[i] == '$' || text[i] == 'x' || text[i] == 'X')) {
        hex = true;
        i += 1;
    } else if (i + 1 < n && text[i] == '0' && (text[i + 1] == 'x' || text[i + 1] == 'X')) {
        hex = true;
        i += 2;
    }

    if (i == n)
        return std::nullopt; // no digits at all

    // Leading zeros never count against the range.
    std::uint64_t magnitude = 0;
    int significant = 0;
    for (; i < n; ++i) {
        int d;
        if (hex) {
            d = HexDigitValue(text[i]);
        } else {
            d = (text[i] >= '0' && text[i] <= '9') ? text[i] - '0' : -1;
        }
        if (d < 0)
            return std::nullopt;
        if (magnitude == 0 && d == 0)
            continue;
        // More than 8 hex or 10 decimal significant digits is out of range
        // whatever follows, so the text is rejected at once.
        if (++significant > (hex ? 8 : 10))
            return std::nullopt;
        magnitude = magnitude * (hex ? 16u : 10u) + static_cast<unsigned>(d);
    }

    if (hex) {
        // A 32-bit pattern read as two's complement, negated with wrap-around.
        std::uint32_t pattern = static_cast<std::uint32_t>(magnitude);
        if (negative)
            pattern = 0u - pattern;
        return static_cast<std::int32_t>(pattern);
    }
    const std::uint64_t limit = negative ? 2147483648u : 2147483647u;
    if (magnitude > limit)
        return std::nullopt;
    const std::int64_t value = negative ? -static_cast<std::int64_t>(magnitude) : static_cast<std::int64_t>(magnitude);
    return static_cast<std::int32_t>(value);
}

} // namespace

std::int32_t ParseInt(const std::string& text)
{
    if (const auto value = TryParseInt(text))
        return *value;
    throw EConvertError::InvalidInteger(text);
}

std::int32_t ParseIntOrZero(const std::string& text)
{
    return TryParseInt(text).value_or(0);
}

std::string FormatInt(std::int32_t value)
{
    // Work on the magnitude in 64 bits so INT_MIN needs no special case.
    std::int64_t v = value;
    const bool negative = v < 0;
    std::uint64_t m = static_cast<std::uint64_t>(negative ? -v : v);
    char buffer[12];
    char* p = buffer + sizeof buffer;
    do {
        *--p = static_cast<char>('0' + m % 10);
        m /= 10;
    } while (m != 0);
    if (negative)
        *--p = '-';
    return std::string(p, buffer + sizeof buffer);
}

char AsciiUpCase(char c)
{
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

int HexDigitValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    const char u = AsciiUpCase(c);
    if (u >= 'A' && u <= 'F')
        return u - 'A' + 10;
    return -1;
}
