#include "Operators.h"

#include "FloatMath.h"
#include "IntText.h"
#include "RealText.h"
#include "WholeNumbers.h"

const char* const kDivisionByZeroMessage = "Sıfıra Bölünemez!!!";

void PressOperator(CalculatorState& state, CalculatorHost& host, char op)
{
    state.PendingOp = op;
    state.FirstOperand = RoundToRegister(ParseReal(host.GetText(), host.DecimalMark()));
    host.SetText("");
}

void PressPower(CalculatorState& state, CalculatorHost& host)
{
    state.PowerBaseText = host.GetText();
    state.PendingOp = 'u';
    host.SetText("");
}

namespace {

// "=" after "^": the display is emptied before the exponent is parsed, so
// every failure from here on leaves it empty.
void EvaluatePower(const CalculatorState& state, CalculatorHost& host, const std::string& exponentText)
{
    host.SetText("");
    const std::int32_t n = ParseInt(exponentText);
    // The base text cannot change during the key, so one parse stands for
    // the parse at every repetition; it is never parsed when n <= 0.
    const Extended power = n > 0 ? IntegerPower(ParseInt(state.PowerBaseText), n) : 1.0;
    host.SetText(FormatWholeNumber(power, host.DecimalMark()));
}

// "=" after "%": the display is not emptied first, and the caller writes it
// once, after every operation here that can fault, so a fault leaves the
// divisor text in it.
double Remainder(double first, double second)
{
    const Extended x = first;
    const Extended y = second;
    const std::int64_t q = TruncToInt64(CheckedQuotient(x, y));
    if (q >= INT32_MIN && q <= INT32_MAX) {
        const double p = RoundToRegister(Extended::FromInteger(q) * y);
        return RoundToRegister(x - p);
    }
    // A quotient past 32 bits: the exact remainder, with the sign of x.
    return RoundToRegister(Fmod(x, y));
}

} // namespace

void PressEquals(CalculatorState& state, CalculatorHost& host)
{
    // The right operand is stored before anything else: a rejected or
    // overflowing text ends the key with nothing changed. The same text is
    // the exponent of "^".
    const std::string text = host.GetText();
    state.SecondOperand = RoundToRegister(ParseReal(text, host.DecimalMark()));
    const Extended x = state.FirstOperand;
    const Extended y = state.SecondOperand;

    switch (state.PendingOp) {
    case 'u':
        EvaluatePower(state, host, text);
        break;
    case '+':
        host.SetText("");
        host.SetText(FormatReal(x + y, host.DecimalMark()));
        break;
    case '-':
        host.SetText("");
        host.SetText(FormatReal(x - y, host.DecimalMark()));
        break;
    case '*':
        host.SetText("");
        host.SetText(FormatReal(x * y, host.DecimalMark()));
        break;
    case '%':
        host.SetText(FormatReal(Remainder(state.FirstOperand, state.SecondOperand), host.DecimalMark()));
        break;
    case '/':
        if (y.IsZero()) {
            host.ShowInformation(kDivisionByZeroMessage);
            break;
        }
        host.SetText("");
        host.SetText(FormatReal(x / y, host.DecimalMark()));
        break;
    default:
        break; // nothing pending
    }
}
