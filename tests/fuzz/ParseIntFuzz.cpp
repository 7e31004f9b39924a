// ParseInt, ParseIntOrZero and FormatInt on any byte string, against a reading
// of the grammar built on std::from_chars. Properties:
//  - ParseInt accepts exactly what the reference accepts, with its value,
//    and rejects with the text quoted unchanged;
//  - ParseIntOrZero gives the same value, or 0 where ParseInt rejects;
//  - FormatInt matches std::to_string and reads back to the same integer;
//  - a decimal text ParseInt accepts reads as the same value with ParseReal.

#include "Errors.h"
#include "FuzzCheck.h"
#include "IntText.h"
#include "RealText.h"

#include <charconv>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace {

struct Reading {
    std::int32_t Value;
    bool Hex;
};

std::optional<Reading> ReferenceParseInt(std::string_view t)
{
    const std::size_t start = t.find_first_not_of(' ');
    if (start == std::string_view::npos)
        return std::nullopt;
    t.remove_prefix(start);
    const bool negative = t.starts_with('-');
    if (negative || t.starts_with('+'))
        t.remove_prefix(1);
    bool hex = true;
    if (t.starts_with("0x") || t.starts_with("0X"))
        t.remove_prefix(2);
    else if (t.starts_with('$') || t.starts_with('x') || t.starts_with('X'))
        t.remove_prefix(1);
    else
        hex = false;
    // Unsigned from_chars takes no sign, no prefix and no blank, and reports
    // any value past 64 bits as out of range: far past both limits.
    std::uint64_t magnitude = 0;
    const auto [end, error] = std::from_chars(t.data(), t.data() + t.size(), magnitude, hex ? 16 : 10);
    if (error != std::errc() || end != t.data() + t.size())
        return std::nullopt;
    if (hex) {
        if (magnitude > 0xFFFFFFFFu)
            return std::nullopt;
        const auto pattern = static_cast<std::uint32_t>(magnitude);
        return Reading{static_cast<std::int32_t>(negative ? 0u - pattern : pattern), true};
    }
    if (magnitude > (negative ? 2147483648u : 2147483647u))
        return std::nullopt;
    const auto value = static_cast<std::int64_t>(magnitude);
    return Reading{static_cast<std::int32_t>(negative ? -value : value), false};
}

std::optional<std::int32_t> TryParseInt(const std::string& text)
{
    try {
        return ParseInt(text);
    } catch (const EConvertError& e) {
        FUZZ_CHECK(e.Message() == "'" + text + "' is not a valid integer value", text, e.Message());
        return std::nullopt;
    }
}

void CheckFormat(std::string_view input, std::int32_t value)
{
    const std::string text = FormatInt(value);
    FUZZ_CHECK(text == std::to_string(value), input, text);
    FUZZ_CHECK(TryParseInt(text) == value, input, text);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    const std::optional<Reading> expected = ReferenceParseInt(text);
    const std::optional<std::int32_t> got = TryParseInt(text);
    FUZZ_CHECK(got.has_value() == expected.has_value(), text,
               got ? "accepted as " + std::to_string(*got) : std::string("rejected"));
    FUZZ_CHECK(ParseIntOrZero(text) == (expected ? expected->Value : 0), text, std::to_string(ParseIntOrZero(text)));
    if (expected) {
        FUZZ_CHECK(*got == expected->Value, text, std::to_string(*got) + " != " + std::to_string(expected->Value));
        CheckFormat(text, *got);
        if (!expected->Hex) {
            for (const char mark : {',', '.'}) {
                FUZZ_CHECK(ParseReal(text, mark) == Extended::FromInteger(*got), text, "ParseReal disagrees");
            }
        }
    }
    // The first four bytes as an integer reach every FormatInt input quickly.
    if (size >= 4)
        CheckFormat(text, LittleEndianInt32(data));
    return 0;
}
