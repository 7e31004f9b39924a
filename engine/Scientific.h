#pragma once

#include "CalculatorHost.h"
#include "CalculatorState.h"

// Keys that act at once on the number in the display. All but "x!" leave
// their argument in FirstOperand, which a pending operation then uses.

// "x!": the display is not emptied first, so a failure leaves it unchanged.
void PressFactorial(CalculatorState& state, CalculatorHost& host);
void PressSquare(CalculatorState& state, CalculatorHost& host);
void PressCube(CalculatorState& state, CalculatorHost& host);
// "kök": the display is not emptied first; a negative argument is EInvalidOp.
void PressRoot(CalculatorState& state, CalculatorHost& host);

// Angles in degrees, converted with DegToRadPi = 3.14 (the double nearest it),
// not pi: "30" "sin" shows "0,499770102643102".
void PressSin(CalculatorState& state, CalculatorHost& host);
void PressCos(CalculatorState& state, CalculatorHost& host);
void PressTan(CalculatorState& state, CalculatorHost& host);
void PressCot(CalculatorState& state, CalculatorHost& host);

inline constexpr double DegToRadPi = 3.14;
