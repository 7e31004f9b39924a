#include "ConvertKeys.h"

#include <cstdint>
#include <string>

#include "IntText.h"
#include "RadixText.h"

namespace {

// "10luk - 2lik": bits 15 down to 0 of v, each prepended as FormatInt(bit c)
// in turn after the display is emptied. The sixteen prepends are collapsed
// into one write of the finished text; the empty write comes first.
void DecToBin(CalculatorHost& host, const std::string& text)
{
    const std::int32_t v = ParseIntOrZero(text);
    host.SetText("");
    const auto bits = static_cast<std::uint32_t>(v);
    std::string digits(16, '0');
    for (unsigned c = 0; c < 16; ++c) {
        const auto bit = static_cast<std::int32_t>((bits >> c) & 1u);
        digits[15 - c] = FormatInt(bit)[0];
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
