#include "KeyScript.h"

#include "ConvertKeys.h"
#include "EntryKeys.h"
#include "Errors.h"
#include "Operators.h"
#include "Scientific.h"

#include <functional>
#include <map>

namespace {

using KeyOperation = std::function<void(CalculatorState&, CalculatorHost&)>;

const std::map<std::string, KeyOperation>& KeysByCaption()
{
    static const std::map<std::string, KeyOperation> keys = [] {
        std::map<std::string, KeyOperation> m;
        for (char c : std::string("0123456789ABCDEF"))
            m[std::string(1, c)] = [c](CalculatorState& s, CalculatorHost& h) { PressDigit(s, h, c); };
        m[","] = PressComma;
        m["+/-"] = PressSign;
        m["Temizle"] = PressClear;
        m["Programlayanlar"] = PressCredits;
        for (auto [caption, op] : {std::pair{"+", '+'}, {"-", '-'}, {"x", '*'}, {"/", '/'}, {"%", '%'}})
            m[caption] = [op = op](CalculatorState& s, CalculatorHost& h) { PressOperator(s, h, op); };
        m["^"] = PressPower;
        m["="] = PressEquals;
        m["x!"] = PressFactorial;
        m["x²"] = PressSquare;
        m["x³"] = PressCube;
        m["kök"] = PressRoot;
        m["sin"] = PressSin;
        m["cos"] = PressCos;
        m["tan"] = PressTan;
        m["cot"] = PressCot;
        const std::pair<const char*, ConvertKey> conversions[] = {
            {"2lik - 8lik", ConvertKey::BinToOct},    {"2lik - 10luk", ConvertKey::BinToDec},
            {"2lik - 16lık", ConvertKey::BinToHex},   {"8lik - 2lik", ConvertKey::OctToBin},
            {"8lik - 10luk", ConvertKey::OctToDec},   {"8lik - 16lık", ConvertKey::OctToHex},
            {"10luk - 2lik", ConvertKey::DecToBin},   {"10luk - 8lik", ConvertKey::DecToOct},
            {"10luk - 16lık", ConvertKey::DecToHex},  {"16lık - 2lik", ConvertKey::HexToBin},
            {"16lık - 8lik", ConvertKey::HexToOct},   {"16lık - 10luk", ConvertKey::HexToDec},
        };
        for (auto [caption, key] : conversions)
            m[caption] = [key = key](CalculatorState& s, CalculatorHost& h) { PressConvert(s, h, key); };
        return m;
    }();
    return keys;
}

} // namespace

KeyScript::KeyScript() = default;

bool KeyScript::Press(const std::string& caption)
{
    const auto& keys = KeysByCaption();
    const auto it = keys.find(caption);
    if (it == keys.end())
        return false;
    try {
        it->second(State, Host);
    } catch (const ECalculatorError& e) {
        errors_.push_back(e.Message() + ".");
    }
    return true;
}

KeyScriptResult KeyScript::Run(const std::vector<std::string>& steps)
{
    errors_.clear();
    const std::size_t informationBefore = Host.Information.size();
    for (const std::string& step : steps) {
        if (!Press(step))
            Host.Text += step; // typed into the display
    }
    return {Host.Text, errors_,
            std::vector<std::string>(Host.Information.begin() + static_cast<std::ptrdiff_t>(informationBefore),
                                     Host.Information.end())};
}
