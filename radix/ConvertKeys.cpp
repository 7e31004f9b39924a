#include "ConvertKeys.h"

#include <bit>
#include <cstdint>
#include <string>

#include "IntText.h"
#include "RadixText.h"

namespace {

// "10luk - 2lik" shows every bit of the integer it reads. Within 16 bits it
// writes exactly 16 digits: 0..65535 with leading zeros and -32768..-1 as
// their 16-bit two's complement ("-1" -> "1111111111111111"). Above 65535 it
// writes all the binary digits without leading zeros ("65536" ->
// "10000000000000000"), below -32768 the 32-bit two's complement, as
// "10luk - 16lık" does ("-32769" -> "11111111111111110111111111111111").
// Text that is no 32-bit integer ("abc", "2,5", "5000000000") reads as 0 and
// shows sixteen zeros. "2lik - 10luk" reads the longer texts back to their
// value; a 16-digit text of a negative value reads back 65536 higher.
// Each digit is prepended as FormatInt(bit c) in turn after the display is
// emptied; the prepends are collapsed into one write of the finished text,
// and the empty write comes first.
int DecToBinWidth(std::int32_t v)
{
    if (v > 65535)
        return static_cast<int>(std::bit_width(static_cast<std::uint32_t>(v)));
    return v < -32768 ? 32 : 16;
}

void DecToBin(CalculatorHost& host, const std::string& text)
{
    const std::int32_t v = ParseIntOrZero(text);
    host.SetText("");
    const auto bits = static_cast<std::uint32_t>(v);
    const int width = DecToBinWidth(v);
    std::string digits(static_cast<std::size_t>(width), '0');
    for (int c = 0; c < width; ++c) {
        const auto bit = static_cast<std::int32_t>((bits >> c) & 1u);
        digits[static_cast<std::size_t>(width - 1 - c)] = FormatInt(bit)[0];
    }
    host.SetText(digits);
}

} // namespace

void PressConvert(CalculatorState&, CalculatorHost& host, ConvertKey key)
{
    const std::string t = host.GetText();
    std::string result;
    switch (key) {
    case ConvertKey::BinToOct:
        result = IntToOctStr(BinStrToInt(t));
        break;
    case ConvertKey::BinToDec:
        result = FormatInt(BinStrToInt(t));
        break;
    case ConvertKey::BinToHex:
        result = BinStrToHexStr(t);
        break;
    case ConvertKey::OctToBin:
        result = IntToBinStr(OctStrToInt(t));
        break;
    case ConvertKey::OctToDec:
        result = FormatInt(OctStrToInt(t));
        break;
    case ConvertKey::OctToHex:
        result = IntToHexStr(OctStrToInt(t));
        break;
    case ConvertKey::DecToBin:
        DecToBin(host, t);
        return;
    // ParseInt fails before any write, so the display keeps its text.
    case ConvertKey::DecToOct:
        result = IntToOctStr(ParseInt(t));
        break;
    case ConvertKey::DecToHex:
        result = IntToHexStr(ParseInt(t));
        break;
    case ConvertKey::HexToBin:
        result = HexStrToBinStr(t);
        break;
    case ConvertKey::HexToOct:
        result = IntToOctStr(HexStrToInt(t));
        break;
    case ConvertKey::HexToDec:
        result = FormatInt(HexStrToInt(t));
        break;
    }
    host.SetText(result);
}
