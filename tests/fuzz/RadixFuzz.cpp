// The radix text routines on any byte string. Properties:
//  - text to integer is the text's value modulo 2^32 when every byte is a
//    digit of the base (hex upper-cased), 0 otherwise;
//  - integer to text writes the value's digits, upper case, with no leading
//    zero, and reads back through the matching routine;
//  - binary and hexadecimal text convert into each other group by group,
//    keeping leading zeros, and "0" answers any bad text;
//  - BinQuadToHexChar and HexCharValue agree with their digit tables.

#include "FuzzCheck.h"
#include "RadixText.h"

#include <cstdint>
#include <cstring>
#include <optional>
#include <string>

namespace {

constexpr const char* kDigits = "0123456789ABCDEF";

std::optional<unsigned> DigitValue(char c, unsigned base)
{
    const char u = (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
    const char* p = u != '\0' ? std::strchr(kDigits, u) : nullptr;
    if (p == nullptr || static_cast<unsigned>(p - kDigits) >= base)
        return std::nullopt;
    return static_cast<unsigned>(p - kDigits);
}

// The value modulo 2^32, read as signed; 0 for a bad text. Only hex letters
// are upper-cased, and only hex has letters, so this covers all three bases.
std::int32_t ReferenceValue(const std::string& text, unsigned base)
{
    std::uint32_t value = 0;
    for (char c : text) {
        const std::optional<unsigned> d = DigitValue(c, base);
        if (!d)
            return 0;
        value = value * base + *d;
    }
    return static_cast<std::int32_t>(value);
}

std::string ReferenceDigits(std::uint32_t value, unsigned base)
{
    std::string out;
    do {
        out.insert(out.begin(), kDigits[value % base]);
        value /= base;
    } while (value != 0);
    return out;
}

bool AllDigits(const std::string& text, unsigned base)
{
    for (char c : text)
        if (!DigitValue(c, base))
            return false;
    return true;
}

std::string UpperCase(std::string text)
{
    for (char& c : text)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    return text;
}

void CheckTextToInt(const std::string& text)
{
    FUZZ_CHECK(BinStrToInt(text) == ReferenceValue(text, 2), text, std::to_string(BinStrToInt(text)));
    FUZZ_CHECK(OctStrToInt(text) == ReferenceValue(text, 8), text, std::to_string(OctStrToInt(text)));
    FUZZ_CHECK(HexStrToInt(text) == ReferenceValue(text, 16), text, std::to_string(HexStrToInt(text)));
}

void CheckIntToText(const std::string& input, std::int32_t value)
{
    const auto pattern = static_cast<std::uint32_t>(value);
    const std::string bin = IntToBinStr(value);
    FUZZ_CHECK(bin == (value < 0 ? "0" : ReferenceDigits(pattern, 2)), input, std::to_string(value) + " -> " + bin);
    // Octal and hex write a negative value's two's-complement pattern, so the
    // text always reads back to the value.
    const std::string oct = IntToOctStr(value);
    FUZZ_CHECK(oct == ReferenceDigits(pattern, 8), input, std::to_string(value) + " -> " + oct);
    FUZZ_CHECK(OctStrToInt(oct) == value, input, oct);
    const std::string hex = IntToHexStr(value);
    FUZZ_CHECK(hex == ReferenceDigits(pattern, 16), input, std::to_string(value) + " -> " + hex);
    FUZZ_CHECK(HexStrToInt(hex) == value, input, hex);
}

void CheckBinaryAndHexText(const std::string& text)
{
    const std::string hex = BinStrToHexStr(text);
    if (text == "0" || !AllDigits(text, 2)) {
        FUZZ_CHECK(hex == "0", text, hex);
    } else {
        FUZZ_CHECK(hex.size() == (text.size() + 3) / 4 && AllDigits(hex, 16) && hex == UpperCase(hex), text, hex);
        const std::string padded = std::string((4 - text.size() % 4) % 4, '0') + text;
        FUZZ_CHECK(HexStrToBinStr(hex) == padded, text, hex);
    }

    const std::string bin = HexStrToBinStr(text);
    if (!AllDigits(text, 16)) {
        FUZZ_CHECK(bin == "0", text, bin);
    } else {
        FUZZ_CHECK(bin.size() == 4 * text.size() && AllDigits(bin, 2), text, bin);
        FUZZ_CHECK(BinStrToHexStr(bin) == UpperCase(text), text, bin);
    }
}

void CheckDigitTables(const std::string& text)
{
    for (char c : text) {
        const char* p = c != '\0' ? std::strchr(kDigits, c) : nullptr;
        FUZZ_CHECK(HexCharValue(c) == (p ? p - kDigits : 0), text, std::string(1, c));
    }
    if (text.size() < 4)
        return;
    const std::string quad = text.substr(0, 4);
    for (const bool startedSet : {false, true}) {
        bool err = startedSet;
        const char digit = BinQuadToHexChar(quad, err);
        if (AllDigits(quad, 2)) {
            FUZZ_CHECK(digit == kDigits[BinStrToInt(quad)] && err == startedSet, text, quad);
        } else {
            FUZZ_CHECK(digit == '\0' && err, text, quad);
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    CheckTextToInt(text);
    CheckBinaryAndHexText(text);
    CheckDigitTables(text);
    std::int32_t value = ReferenceValue(text, 16);
    if (size >= 4)
        value = LittleEndianInt32(data);
    CheckIntToText(text, value);
    return 0;
}
