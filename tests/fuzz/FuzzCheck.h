#pragma once

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

// A fuzz target reports a broken property by aborting: libFuzzer then keeps
// the input as a crash file, and the replay program fails its test.

// The input as C-escaped text, cut to a readable length.
inline std::string EscapedInput(std::string_view input)
{
    constexpr std::size_t kShown = 400;
    std::string out;
    for (std::size_t i = 0; i < input.size() && i < kShown; ++i) {
        const auto c = static_cast<unsigned char>(input[i]);
        if (c == '\\' || c == '"') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c >= 0x20 && c < 0x7F) {
            out += static_cast<char>(c);
        } else {
            char hex[5];
            std::snprintf(hex, sizeof hex, "\\x%02X", c);
            out += hex;
        }
    }
    if (input.size() > kShown)
        out += "... (" + std::to_string(input.size()) + " bytes)";
    return "\"" + out + "\"";
}

[[noreturn]] inline void FuzzFailure(const char* file, int line, const char* condition, const std::string& detail,
                                     std::string_view input)
{
    std::fprintf(stderr, "%s:%d: property broken: %s\n  %s\n  input: %s\n", file, line, condition, detail.c_str(),
                 EscapedInput(input).c_str());
    std::abort();
}

// detail is only evaluated when the condition fails, so it may be costly.
#define FUZZ_CHECK(condition, input, detail)                                                                           \
    do {                                                                                                               \
        if (!(condition))                                                                                              \
            FuzzFailure(__FILE__, __LINE__, #condition, std::string(detail), (input));                                 \
    } while (0)

// The first four bytes of an input as an integer, least significant first,
// so that a corpus replays the same values on every processor.
inline std::int32_t LittleEndianInt32(const std::uint8_t* data)
{
    return static_cast<std::int32_t>(std::uint32_t{data[0]} | std::uint32_t{data[1]} << 8 |
                                     std::uint32_t{data[2]} << 16 | std::uint32_t{data[3]} << 24);
}
