#include "Scientific.h"

#include "FloatMath.h"
#include "IntText.h"
#include "RealText.h"
#include "WholeNumbers.h"

void PressFactorial(CalculatorState&, CalculatorHost& host)
{
    const std::int32_t n = ParseInt(host.GetText());
    host.SetText(FormatWholeNumber(Factorial(n), host.DecimalMark()));
}

namespace {

// Every key below except "x!" first stores its argument in FirstOperand,
// before anything else can fail.
Extended LoadFirstOperand(CalculatorState& state, CalculatorHost& host)
{
    state.FirstOperand = RoundToRegister(ParseReal(host.GetText(), host.DecimalMark()));
    return state.FirstOperand;
}

// Squares and cubes of doubles stay far inside the extended range.
void ShowPower(CalculatorState& state, CalculatorHost& host, bool cube)
{
    const Extended x = LoadFirstOperand(state, host);
    host.SetText("");
    host.SetText(FormatReal(cube ? (x * x) * x : x * x, host.DecimalMark()));
}

// The start of every trigonometric key: the argument stored, the display
// emptied, the angle turned from degrees into radians with DegToRadPi.
Extended LoadAngle(CalculatorState& state, CalculatorHost& host)
{
    const Extended x = LoadFirstOperand(state, host);
    host.SetText("");
    return (Extended(DegToRadPi) * x) / 180.0;
}

} // namespace

void PressSquare(CalculatorState& state, CalculatorHost& host)
{
    ShowPower(state, host, false);
}

void PressCube(CalculatorState& state, CalculatorHost& host)
{
    ShowPower(state, host, true);
}

void PressRoot(CalculatorState& state, CalculatorHost& host)
{
    const Extended x = LoadFirstOperand(state, host);
    host.SetText(FormatReal(CheckedSqrt(x), host.DecimalMark()));
}

void PressSin(CalculatorState& state, CalculatorHost& host)
{
    const Extended a = LoadAngle(state, host);
    host.SetText(FormatReal(Sine(a), host.DecimalMark()));
}

void PressCos(CalculatorState& state, CalculatorHost& host)
{
    const Extended a = LoadAngle(state, host);
    host.SetText(FormatReal(Cosine(a), host.DecimalMark()));
}

void PressTan(CalculatorState& state, CalculatorHost& host)
{
    const Extended a = LoadAngle(state, host);
    host.SetText(FormatReal(CheckedQuotient(Sine(a), Cosine(a)), host.DecimalMark()));
}

void PressCot(CalculatorState& state, CalculatorHost& host)
{
    const Extended a = LoadAngle(state, host);
    host.SetText(FormatReal(CheckedQuotient(Cosine(a), Sine(a)), host.DecimalMark()));
}
